#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Bitmap.h"
#include "engine/render/VectorShape.h"

namespace Engine {

// Rasterises vector shapes into a floating-point, premultiplied image: the drawing board of the
// sprite atlas. Coverage comes from each shape's signed distance, so edges are anti-aliased
// analytically at whatever resolution the atlas is built for.
class ShapePainter {
public:
    // An image of `width` x `height` texels showing the sprite-unit rectangle [lo, hi], with
    // `texelsPerUnit` texels per unit; texels outside that rectangle (padding) still get painted.
    ShapePainter(int width, int height, Vec2 lo, Vec2 hi, float texelsPerUnit, int padding);

    void Paint(const VectorShape& shape);
    Bitmap ToBitmap() const;

    // The sprite-unit position of a texel's centre.
    Vec2 UnitAt(int x, int y) const;

private:
    int width_, height_;
    Vec2 lo_, hi_;
    float tpu_;
    int padding_;
    std::vector<float> rgba_;  // premultiplied, row-major from the top
};

}  // namespace Engine
