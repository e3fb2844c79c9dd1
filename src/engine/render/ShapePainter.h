#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Bitmap.h"
#include "engine/render/VectorShape.h"

namespace Engine {

// Rasterises vector shapes into a floating-point, premultiplied image: the drawing board of the
// sprite atlas. Coverage comes from each shape's signed distance, so edges are anti-aliased
// analytically at whatever resolution the atlas is built for.
//
// The image is painted a band of rows at a time, every shape in turn over each band, so that the
// floating-point board stays small however large the sprite (a grid over a whole field at 4K is
// over a thousand texels square); each texel gets the same value as if painted whole.
class ShapePainter {
public:
    // An image of `width` x `height` texels showing the sprite-unit rectangle [lo, hi], with
    // `texelsPerUnit` texels per unit; texels outside that rectangle (padding) still get painted.
    ShapePainter(int width, int height, Vec2 lo, Vec2 hi, float texelsPerUnit, int padding);

    // The shapes painted in order over a clear image.
    Bitmap Draw(const std::vector<VectorShape>& shapes) const;

    // The sprite-unit position of a texel's centre.
    Vec2 UnitAt(int x, int y) const;

private:
    static constexpr int kBandRows = 32;

    // Paints the shape's texels in rows [top, top + rows) into `band` (premultiplied, row-major,
    // the band's first row first).
    void Paint(const VectorShape& shape, int top, int rows, float* band) const;

    int width_, height_;
    Vec2 lo_, hi_;
    float tpu_;
    int padding_;
};

}  // namespace Engine
