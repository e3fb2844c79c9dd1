#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Camera;
class Scene;
class SpriteAtlas;
class Transform;

// The draw model: once per frame it walks the scene and lists what to draw. World items (sprite
// renderers, world text, trails, particle bursts) come sorted by sortingOrder, then by creation,
// seen through the first camera; then each canvas in its sortingOrder, its elements in hierarchy
// order (a parent under its children). Disabled components and inactive objects draw nothing;
// canvas groups multiply their alpha into their branch.
class Renderer {
public:
    // Fills `out` for a target of `targetSize` pixels.
    static void Collect(const Scene& scene, const SpriteAtlas& atlas, Vec2 targetSize,
                        DrawList& out);

    // The first enabled camera on an active object, in creation order; nullptr without one.
    static const Camera* MainCamera(const Scene& scene);
    // World units to target pixels (origin top-left, y down) for that camera: orthographicSize is
    // half the view height, the width follows the target's shape.
    static Affine2 WorldToTarget(const Camera& camera, Vec2 targetSize);
    // Canvas units (origin bottom-left) to target pixels.
    static Affine2 CanvasToTarget(float scaleFactor, Vec2 targetSize);
    // An object's local space to world space, its parents included.
    static Affine2 WorldMatrix(const Transform& t);
    // The items that draw `item`, whose sprite is made of pieces: one for each piece, in order,
    // with the item's colour and place.
    static std::vector<DrawItem> PieceItems(const DrawItem& item, const SpriteAtlas& atlas);
};

}  // namespace Engine
