/*
 * Produces one wave sample per call from a running phase, which Next reads before advancing, so
 * the first sample is 0.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace Sfxgen {

namespace {

constexpr int kMostHarmonics = 16;

}  // namespace

// Dividing by tanh(hardness) brings the soft square's peaks back to 1; hardness must not be 0.
Oscillator::Oscillator(Wave wave, double hardness, int sampleRate)
    : wave_(wave),
      hardness_(hardness),
      squareScale_(1.0 / std::tanh(hardness)),
      sampleRate_(sampleRate) {}

double Oscillator::Triangle(double frequency) const {
    // sin((n + 2)x) = 2 cos(2x) sin(nx) - sin((n - 2)x) gives every odd harmonic from two sines.
    double s = std::sin(phase_);
    double twoCos2 = 2.0 * std::cos(2.0 * phase_);
    double previous = -s;  // sin(-x)
    double current = s;
    double sum = 0.0;
    double sign = 1.0;
    for (int k = 0; k < kMostHarmonics; ++k) {
        int n = 2 * k + 1;
        // The fundamental is always kept. At 44100 Hz the limit is 19845 Hz, so a 3000 Hz note
        // keeps harmonics 1, 3 and 5 and drops 7 at 21000 Hz.
        if (k > 0 && n * frequency >= 0.45 * sampleRate_) break;
        sum += sign * current / (n * n);
        double next = twoCos2 * current - previous;
        previous = current;
        current = next;
        sign = -sign;
    }
    // The odd 1/n² terms sum towards pi²/8, so this scales the peak to nearly 1.
    return sum * 8.0 / (std::numbers::pi * std::numbers::pi);
}

double Oscillator::Next(double frequency) {
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(phase_);
            break;
        case Wave::Triangle:
            value = Triangle(frequency);
            break;
        case Wave::SoftSquare:
            value = std::tanh(hardness_ * std::sin(phase_)) * squareScale_;
            break;
        case Wave::Noise:
            break;  // noise has no phase; the renderer draws it from its generator
    }
    phase_ += kTwoPi * frequency / sampleRate_;
    // The floor removes several turns at once if needed.
    if (phase_ >= kTwoPi) phase_ -= kTwoPi * std::floor(phase_ / kTwoPi);
    return value;
}

}  // namespace Sfxgen
