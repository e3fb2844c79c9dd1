#pragma once

#include <cstdint>

namespace Engine {

// A board cell number; (0, 0) is the bottom-left cell.
struct GridXY {
    int32_t x = 0;
    int32_t y = 0;

    constexpr GridXY() = default;
    constexpr GridXY(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const GridXY&) const = default;
    constexpr GridXY operator+(GridXY o) const { return {x + o.x, y + o.y}; }
};

}  // namespace Engine
