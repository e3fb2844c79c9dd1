#include "game/utils/ColorUtils.h"

#include <cstdint>
#include <stdexcept>

namespace Halvek::Utils {

namespace {

// Conversion to an unsigned type is modular, which is exactly the byte wrap we want.
uint8_t LowByte(int value) {
    return static_cast<uint8_t>(value);
}

}  // namespace

Engine::Rgba32 ColorUtils::Subtract(Engine::Rgba32 a, Engine::Rgba32 b) {
    return {LowByte(a.r - b.r), LowByte(a.g - b.g), LowByte(a.b - b.b), LowByte(a.a - b.a)};
}

Engine::Rgba32 ColorUtils::Divide(Engine::Rgba32 color, int divider) {
    if (divider == 0) throw std::invalid_argument("ColorUtils::Divide: divider is 0");
    return {LowByte(color.r / divider), LowByte(color.g / divider), LowByte(color.b / divider),
            color.a};
}

}  // namespace Halvek::Utils
