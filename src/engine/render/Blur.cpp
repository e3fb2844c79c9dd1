#include "engine/render/Blur.h"

#include <cmath>

namespace Engine {

// Each blur pass is a 7-tap gaussian (weights 0.0205, 0.0855, 0.232, 0.324, ...) with its taps
// i texels apart, so it adds a variance of i² x 2 x (0.232 + 4 x 0.0855 + 9 x 0.0205) = 1.517 i²
// per direction. The reducing pass averages four taps half a texel apart: a variance of 0.25.
float Blur::SigmaFor(int blurIterations) {
    float variance = 0.25f;
    for (int i = 0; i <= blurIterations; ++i) variance += 1.517f * static_cast<float>(i * i);
    return std::sqrt(variance);
}

}  // namespace Engine
