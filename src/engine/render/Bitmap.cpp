/*
 * Sizes, fills, halves and converts the premultiplied pixel buffer. Resize sets the dimensions and
 * storage together, which the row arithmetic relies on. HalfSize can average stored bytes directly
 * because premultiplied channels already carry their alpha weight.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Bitmap::Bitmap(int width, int height, uint32_t fill) {
    Resize(width, height, fill);
}

void Bitmap::Resize(int width, int height, uint32_t fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

void Bitmap::Fill(uint32_t pixel) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

Bitmap Bitmap::HalfSize() const {
    Bitmap out((width_ + 1) / 2, (height_ + 1) / 2);
    for (int y = 0; y < out.height_; ++y) {
        const uint32_t* r0 = Row(std::min(2 * y, height_ - 1));
        const uint32_t* r1 = Row(std::min(2 * y + 1, height_ - 1));
        uint32_t* o = out.Row(y);
        for (int x = 0; x < out.width_; ++x) {
            // An odd last column or row is averaged with itself: at width 5 the output is 3 wide,
            // and x = 2 reads column 4 twice.
            const int x0 = std::min(2 * x, width_ - 1), x1 = std::min(2 * x + 1, width_ - 1);
            const uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            uint32_t sum[4] = {0, 0, 0, 0};
            for (uint32_t q : p)
                for (int ch = 0; ch < 4; ++ch) sum[ch] += (q >> (8 * ch)) & 0xFF;
            o[x] = Pack(
                static_cast<uint8_t>((sum[0] + 2) / 4), static_cast<uint8_t>((sum[1] + 2) / 4),
                static_cast<uint8_t>((sum[2] + 2) / 4), static_cast<uint8_t>((sum[3] + 2) / 4));
        }
    }
    return out;
}

Rgba32 Bitmap::StraightAt(int x, int y) const {
    const uint32_t p = At(x, y);
    const unsigned a = A(p);
    if (a == 0) return {0, 0, 0, 0};
    auto un = [a](unsigned v) {
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 128. The cap keeps a channel above
        // its alpha from wrapping in the byte.
        return static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
    };
    return {un(R(p)), un(G(p)), un(B(p)), static_cast<uint8_t>(a)};
}

uint32_t Bitmap::Premultiplied(Rgba c) {
    auto q = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Alpha is clamped before it scales the colours; red 1 at alpha 0.5 stores 128 in both.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return Pack(q(c.r * a), q(c.g * a), q(c.b * a), q(a));
}

}  // namespace Engine
