#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Rgba32.h"

namespace Engine {

// An RGBA8 image with premultiplied alpha, rows from the top. A pixel is one uint32 whose bytes in
// memory are R, G, B, A, so the buffer can go to a texture or a PNG file row by row as it is.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    uint32_t At(int x, int y) const { return Row(y)[x]; }

    void Resize(int width, int height, uint32_t fill = 0);
    void Fill(uint32_t pixel);

    // A box-filtered copy at half the size (rounded up): the next level of a mip chain.
    Bitmap HalfSize() const;

    // The pixel with its alpha divided out, as a PNG or a test reads it.
    Rgba32 StraightAt(int x, int y) const;

    static uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 |
               static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(a) << 24;
    }
    // A straight colour to a premultiplied pixel.
    static uint32_t Premultiplied(Rgba c);
    static uint8_t R(uint32_t p) { return p & 0xFF; }
    static uint8_t G(uint32_t p) { return (p >> 8) & 0xFF; }
    static uint8_t B(uint32_t p) { return (p >> 16) & 0xFF; }
    static uint8_t A(uint32_t p) { return p >> 24; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace Engine
