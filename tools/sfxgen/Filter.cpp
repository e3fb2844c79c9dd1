/*
 * Filters sample by sample, carrying two state values between calls, so samples must arrive in
 * order and each signal needs its own Filter.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sfxgen {

Filter::Filter(FilterType type, double q, int sampleRate)
    : type_(type), k_(1.0 / q), sampleRate_(sampleRate) {}

double Filter::Process(double input, double cutoff) {
    if (type_ == FilterType::None) return input;
    // Keeps the tan argument below pi/2, where it would blow up; at 44100 Hz the ceiling is 19845
    // Hz.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * sampleRate_);
    double g = std::tan(std::numbers::pi * cutoff / sampleRate_);
    double a1 = 1.0 / (1.0 + g * (g + k_));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
        case FilterType::LowPass:
            return v2;
        case FilterType::HighPass:
            // High pass is what remains after the band and low parts are taken away.
            return input - k_ * v1 - v2;
        case FilterType::BandPass:
            return k_ * v1;
        case FilterType::None:
            break;
    }
    return input;
}

}  // namespace Sfxgen
