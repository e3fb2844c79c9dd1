#pragma once

#include "engine/core/Rgba32.h"

namespace Halvek::Utils {

// Channel arithmetic on 8-bit colours. Results keep the low 8 bits, the way byte arithmetic
// wraps, rather than clamping.
class ColorUtils {
public:
    ColorUtils() = delete;

    // a - b on every channel, alpha included, each wrapped to 8 bits.
    static Engine::Rgba32 Subtract(Engine::Rgba32 a, Engine::Rgba32 b);

    // Red, green and blue divided by divider and truncated toward zero, then wrapped to 8 bits;
    // alpha unchanged. Throws std::invalid_argument when divider is 0.
    static Engine::Rgba32 Divide(Engine::Rgba32 color, int divider);
};

}  // namespace Halvek::Utils
