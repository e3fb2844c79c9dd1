#pragma once

#include <cstdint>

namespace Engine {

// A colour of four 8-bit channels, 0..255 each.
struct Rgba32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Rgba32() = default;
    constexpr Rgba32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Rgba32&) const = default;
};

}  // namespace Engine
