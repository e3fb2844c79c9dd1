/*
 * Turns anchors, pivot and offsets into an element's size and its map to the canvas by climbing
 * the parents. The climb follows hierarchy(), which keeps the nearest parent rectangle and the
 * canvas until the scene's version changes. SizeFor and PlaceIn do one step of the layout; SizeIn
 * and LocalToCanvas recurse over them until no parent rectangle is left.
 */
#include "engine/render/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace Engine {

const RectTransform::Hierarchy& RectTransform::hierarchy() const {
    const std::uint64_t version = gameObject().scene().version();
    if (hierarchyVersion_ == version) return hierarchy_;
    hierarchy_ = {};
    // The parent rectangle is the nearest above, unless a canvas comes first.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // The rectangle is asked for first, so an object with both a RectTransform and a Canvas
        // still counts as the parent rectangle.
        if ((hierarchy_.parentRect = o.GetComponent<RectTransform>()) || o.GetComponent<Canvas>())
            break;
    }
    // This climb starts at the object itself, so an element on the canvas's own object finds that
    // canvas.
    for (const Transform* t = &transform(); t; t = t->parent())
        if ((hierarchy_.canvas = t->gameObject().GetComponent<Canvas>())) break;
    hierarchyVersion_ = version;
    return hierarchy_;
}

Canvas* RectTransform::canvas() const { return hierarchy().canvas; }

// Equal anchors leave just sizeDelta; anchors 0 to 1 in a parent 800 wide with sizeDelta.x -40
// give 760.
Vec2 RectTransform::SizeFor(Vec2 parentSize) const {
    const Vec2 span = anchorMax - anchorMin;
    return {span.x * parentSize.x + sizeDelta.x, span.y * parentSize.y + sizeDelta.y};
}

Affine2 RectTransform::PlaceIn(const Rect& parentRect) const {
    const Vec2 ps = parentRect.size();
    const Vec2 amin{parentRect.min.x + anchorMin.x * ps.x, parentRect.min.y + anchorMin.y * ps.y};
    const Vec2 amax{parentRect.min.x + anchorMax.x * ps.x, parentRect.min.y + anchorMax.y * ps.y};
    // The pivot picks its point between the anchors: with anchors 0 to 1 in a parent from -400 to
    // 400, a pivot of 0.25 starts from -200.
    const Vec2 reference{amin.x + (amax.x - amin.x) * pivot.x,
                         amin.y + (amax.y - amin.y) * pivot.y};
    const Vec3 scale = transform().localScale();
    return Affine2::TRS(reference + anchoredPosition, transform().localEulerAngles().z,
                        {scale.x, scale.y});
}

Vec2 RectTransform::SizeIn(Vec2 canvasSize) const {
    const RectTransform* parent = hierarchy().parentRect;
    return SizeFor(parent ? parent->SizeIn(canvasSize) : canvasSize);
}

RectTransform::Rect RectTransform::RectIn(Vec2 canvasSize) const {
    const Vec2 s = SizeIn(canvasSize);
    return {{-pivot.x * s.x, -pivot.y * s.y}, {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y}};
}

Affine2 RectTransform::LocalToCanvas(Vec2 canvasSize) const {
    const RectTransform* parent = hierarchy().parentRect;
    // The topmost rectangle is placed in a canvas centred on zero, then moved by half the canvas
    // so that the origin is the bottom-left corner.
    if (!parent)
        return Affine2::Translate(canvasSize * 0.5f) *
               PlaceIn({canvasSize * -0.5f, canvasSize * 0.5f});
    return parent->LocalToCanvas(canvasSize) * PlaceIn(parent->RectIn(canvasSize));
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
    if (std::fabs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing: nothing to hit
    // The point is taken back into the element's own space, where the rectangle is upright even if
    // it is drawn rotated.
    return RectIn(canvasSize).Contains(m.Inverse().Apply(c->ScreenToCanvas(screenPoint)));
}

}  // namespace Engine
