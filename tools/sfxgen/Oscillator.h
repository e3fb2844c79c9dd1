#pragma once

#include <numbers>

#include "Recipe.h"

namespace Sfxgen {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One tonal wave with its own phase. Every wave starts at 0 and rises, and none has a corner:
// the triangle is built from its odd harmonics up to the top of the band and the square is a sine
// pushed through tanh, so nothing aliases into a harsh fizz.
class Oscillator {
public:
    Oscillator(Wave wave, double hardness, int sampleRate);

    // The wave at the present phase, then advances the phase by one sample at `frequency`.
    double Next(double frequency);

private:
    double Triangle(double frequency) const;

    Wave wave_;
    double hardness_;
    double squareScale_;
    double sampleRate_;
    double phase_ = 0.0;
};

}  // namespace Sfxgen
