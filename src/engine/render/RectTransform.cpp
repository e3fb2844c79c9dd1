/*
 * Computes UI layout on demand by recursion up the parent chain, caching nothing. Sizes are
 * resolved from the canvas downwards, and each element's placement is multiplied onto its parent's
 * transform. Hit testing runs the same transform backwards, from canvas units into the element's
 * own space.
 */
#include "engine/render/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace Engine {

namespace {

struct Parent {
    const RectTransform* rect = nullptr;  // nullptr: the canvas itself
    bool found = false;
};

// The nearest RectTransform above, or the canvas when none comes before it.
Parent FindParent(const GameObject& g) {
    // The search starts above the object itself. On an object carrying both components the
    // RectTransform wins, since it is tested first.
    for (const Transform* t = g.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const auto* r = o.GetComponent<RectTransform>()) return {r, true};
        if (o.GetComponent<Canvas>()) return {nullptr, true};
    }
    return {};
}

}  // namespace

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Vec2 RectTransform::SizeFor(Vec2 parentSize) const {
    // Equal anchors give a span of 0, so sizeDelta is the size itself. Anchors at 0 and 1 in a
    // parent 400 wide, with a sizeDelta of -20, give 380.
    const Vec2 span = anchorMax - anchorMin;
    return {span.x * parentSize.x + sizeDelta.x, span.y * parentSize.y + sizeDelta.y};
}

Affine2 RectTransform::PlaceIn(const Rect& parentRect) const {
    const Vec2 ps = parentRect.size();
    const Vec2 amin{parentRect.min.x + anchorMin.x * ps.x, parentRect.min.y + anchorMin.y * ps.y};
    const Vec2 amax{parentRect.min.x + anchorMax.x * ps.x, parentRect.min.y + anchorMax.y * ps.y};
    // The pivot also picks the reference point between the anchors: with anchors at -200 and 200
    // and a pivot of 0.25, it lies at -100.
    const Vec2 reference{amin.x + (amax.x - amin.x) * pivot.x,
                         amin.y + (amax.y - amin.y) * pivot.y};
    const Vec3 scale = transform().localScale();
    return Affine2::TRS(reference + anchoredPosition, transform().localEulerAngles().z,
                        {scale.x, scale.y});
}

Vec2 RectTransform::SizeIn(Vec2 canvasSize) const {
    const Parent p = FindParent(gameObject());
    // The recursion ends at the canvas, or at the top of the hierarchy when there is none; both
    // use canvasSize as the parent's size.
    return SizeFor(p.rect ? p.rect->SizeIn(canvasSize) : canvasSize);
}

RectTransform::Rect RectTransform::RectIn(Vec2 canvasSize) const {
    const Vec2 s = SizeIn(canvasSize);
    return {{-pivot.x * s.x, -pivot.y * s.y}, {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y}};
}

Affine2 RectTransform::LocalToCanvas(Vec2 canvasSize) const {
    const Parent p = FindParent(gameObject());
    // Directly under the canvas the parent rectangle is centred on the origin, and the translation
    // then moves the origin to the bottom-left corner. On a canvas 1000 wide, a centred element
    // lands at x = 500.
    if (!p.rect)
        return Affine2::Translate(canvasSize * 0.5f) *
               PlaceIn({canvasSize * -0.5f, canvasSize * 0.5f});
    return p.rect->LocalToCanvas(canvasSize) * PlaceIn(p.rect->RectIn(canvasSize));
}

Vec2 RectTransform::CanvasSizeNow() const {
    const Canvas* c = canvas();
    return c ? c->size() : Camera::screenSize;
}

Vec2 RectTransform::size() const {
    return SizeIn(CanvasSizeNow());
}

RectTransform::Rect RectTransform::rect() const {
    return RectIn(CanvasSizeNow());
}

Vec2 RectTransform::CanvasPosition() const {
    return LocalToCanvas(CanvasSizeNow()).Apply({0, 0});
}

bool RectTransform::Contains(Vec2 screenPoint) const {
    const Canvas* c = canvas();
    if (!c) return false;
    const Vec2 canvasSize = c->size();
    const Affine2 m = LocalToCanvas(canvasSize);
    // This must come before Inverse, which needs a determinant other than zero.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing: nothing to hit
    return RectIn(canvasSize).Contains(m.Inverse().Apply(c->ScreenToCanvas(screenPoint)));
}

}  // namespace Engine
