/*
 * Turns a list of vector shapes into a packed 8-bit premultiplied bitmap. Draw clears a float
 * buffer of up to 32 rows, has Paint blend the shapes into it in list order, rounds the result
 * into the output and moves on to the next band. Paint finds the texels a shape can touch, takes a
 * coverage from its distance or from Hash, and blends the colour by it. UnitAt and Hash receive
 * coordinates of the whole image, so where a band starts does not change a texel's value.
 */
#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Mixes the texel position and the seed into 32 scattered bits. Unsigned arithmetic wraps by
// definition, so the same three inputs give the same grain again.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

}  // namespace

ShapePainter::ShapePainter(int width, int height, Vec2 lo, Vec2 hi, float texelsPerUnit,
                           int padding)
    : width_(width),
      height_(height),
      lo_(lo),
      hi_(hi),
      tpu_(texelsPerUnit),
      padding_(padding) {}

Vec2 ShapePainter::UnitAt(int x, int y) const {
    // Half a texel is added to reach the centre, and y runs against the row number because row 0
    // is at the top. With padding 2 and 10 texels per unit, texel (2, 2) sits at lo.x + 0.05, hi.y
    // - 0.05.
    return {lo_.x + (static_cast<float>(x) + 0.5f - static_cast<float>(padding_)) / tpu_,
            hi_.y - (static_cast<float>(y) + 0.5f - static_cast<float>(padding_)) / tpu_};
}

void ShapePainter::Paint(const VectorShape& s, int top, int rows, float* band) const {
    // The texel box the shape can touch.
    auto [blo, bhi] = s.Bounds();
    auto toTexelX = [&](float ux) { return (ux - lo_.x) * tpu_ + static_cast<float>(padding_); };
    auto toTexelY = [&](float uy) { return (hi_.y - uy) * tpu_ + static_cast<float>(padding_); };
    const int x0 = std::max(0, static_cast<int>(std::floor(toTexelX(blo.x))) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(toTexelX(bhi.x))) + 1);
    // Rows are also clipped to the band, which keeps y - top a valid row of it; a shape wholly
    // above or below leaves an empty range and returns.
    const int y0 = std::max(top, static_cast<int>(std::floor(toTexelY(bhi.y))) - 1);
    const int y1 = std::min(top + rows - 1, static_cast<int>(std::ceil(toTexelY(blo.y))) + 1);
    if (x0 > x1 || y0 > y1) return;

    // A hard edge is one texel wide; a blurred one is 2 x blur wide.
    const float soft = std::max(s.blur * 2.0f, 1.0f / tpu_);
    for (int y = y0; y <= y1; ++y) {
        float* row = band + static_cast<size_t>(y - top) * width_ * 4;
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p = UnitAt(x, y);
            float cov;
            Rgba c;
            if (s.kind == VectorShape::Kind::Noise) {
                // Light and dark specks of random strength, each one texel: grain, not blotches.
                const uint32_t h = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s.seed);
                const float v = static_cast<float>(h & 0xFFFF) / 65535.0f * 2.0f - 1.0f;
                c = v > 0 ? Rgba{1, 1, 1, 1} : Rgba{0, 0, 0, 1};
                cov = std::fabs(v) * s.amount;
            } else {
                float d = s.Distance(p);
                // Hollows the shape to a ring just inside its edge: with outline 2, d = -1 stays
                // -1 (painted), while d = -3 becomes max(-3, 1) = 1 and falls outside.
                if (s.outline > 0) d = std::max(d, -d - s.outline);
                // Coverage is one half on the edge itself, reaching 0 at soft / 2 outside and 1 at
                // soft / 2 inside.
                float t = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                if (s.blur > 0) t = t * t * (3.0f - 2.0f * t);
                cov = t;
                if (cov <= 0.0f) continue;
                c = s.paint.At(p);
            }
            const float a = std::clamp(c.a * cov * s.alpha, 0.0f, 1.0f);
            if (a <= 0.0f) continue;
            float* px = row + static_cast<size_t>(x) * 4;
            switch (s.blend) {
                case VectorShape::Blend::Over:
                    px[0] = c.r * a + px[0] * (1 - a);
                    px[1] = c.g * a + px[1] * (1 - a);
                    px[2] = c.b * a + px[2] * (1 - a);
                    px[3] = a + px[3] * (1 - a);
                    break;
                case VectorShape::Blend::Erase:
                    for (int k = 0; k < 4; ++k) px[k] *= 1 - a;
                    break;
                // Alpha is left alone and the new colour is scaled by the alpha already there, so
                // the shape shows only where something was painted before it.
                case VectorShape::Blend::Atop: {
                    const float da = px[3];
                    px[0] = c.r * a * da + px[0] * (1 - a);
                    px[1] = c.g * a * da + px[1] * (1 - a);
                    px[2] = c.b * a * da + px[2] * (1 - a);
                    break;
                }
            }
        }
    }
}

Bitmap ShapePainter::Draw(const std::vector<VectorShape>& shapes) const {
    Bitmap out(width_, height_);
    std::vector<float> band(static_cast<size_t>(width_) * std::min(height_, kBandRows) * 4);
    for (int top = 0; top < height_; top += kBandRows) {
        const int rows = std::min(kBandRows, height_ - top);
        std::fill(band.begin(), band.end(), 0.0f);
        for (const auto& shape : shapes) Paint(shape, top, rows, band.data());
        for (int y = 0; y < rows; ++y) {
            const float* src = band.data() + static_cast<size_t>(y) * width_ * 4;
            uint32_t* dst = out.Row(top + y);
            for (int x = 0; x < width_; ++x) {
                auto q = [](float v) {
                    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
                };
                const float* p = src + 4 * x;
                const uint8_t a = q(p[3]);
                // Premultiplied channels never exceed alpha, whatever rounding did.
                dst[x] = Bitmap::Pack(std::min(q(p[0]), a), std::min(q(p[1]), a),
                                      std::min(q(p[2]), a), a);
            }
        }
    }
    return out;
}

}  // namespace Engine
