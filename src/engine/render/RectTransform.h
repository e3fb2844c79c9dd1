#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"

namespace Engine {

class Canvas;

// The rectangle of a UI element, in canvas units, laid out inside its parent's rectangle (or the
// canvas's, for a child of the canvas object): the anchors pick a point or a stretch of the parent,
// `anchoredPosition` moves the pivot from there, `sizeDelta` adds to the stretched size. The
// object's Transform adds its local scale and z rotation about the pivot; its local position is
// not used for UI elements. An object in between without a RectTransform passes its parent's
// rectangle on unchanged.
class RectTransform : public Component {
public:
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    struct Rect {
        Vec2 min, max;  // relative to the pivot, in the element's own units
        Vec2 size() const { return max - min; }
        bool Contains(Vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
    };

    // The canvas the element lives in, or nullptr when no parent carries one.
    Canvas* canvas() const;
    // One step of the layout: the size inside a parent rectangle of that size, and the map from
    // the element's own space (origin at its pivot) to the parent's (origin at the parent's pivot).
    Vec2 SizeFor(Vec2 parentSize) const;
    Affine2 PlaceIn(const Rect& parentRect) const;
    // The layout for a canvas of the given size in units.
    Vec2 SizeIn(Vec2 canvasSize) const;
    Rect RectIn(Vec2 canvasSize) const;
    // From the element's own space (origin at its pivot) to canvas units (origin at the canvas's
    // bottom-left corner).
    Affine2 LocalToCanvas(Vec2 canvasSize) const;

    // The same on the current screen (Camera::screenSize).
    Vec2 size() const;
    Rect rect() const;
    // The pivot's position in canvas units, origin at the canvas's bottom-left corner.
    Vec2 CanvasPosition() const;

    // Whether a screen point (pixels, origin bottom-left, like the pointer's position) falls
    // inside the rectangle as drawn, scale and rotation included. Pointer events use it.
    bool Contains(Vec2 screenPoint) const;

private:
    // The nearest RectTransform above (nullptr: the canvas or nothing comes first) and the canvas,
    // kept for the scene's version hierarchyVersion_: the pointer is tested against every button
    // each frame, and each test climbs the parents several times.
    struct Hierarchy {
        const RectTransform* parentRect = nullptr;
        Canvas* canvas = nullptr;
    };
    const Hierarchy& hierarchy() const;
    mutable Hierarchy hierarchy_;
    mutable std::uint64_t hierarchyVersion_ = 0;
    Vec2 CanvasSizeNow() const;
};

}  // namespace Engine
