#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sfxgen {

namespace {

// Decay and release are exponential: they fall by e^-5 (about -43 dB) over their time.
constexpr double kSteepness = 5.0;
constexpr double kShortest = 0.001;

}  // namespace

Envelope::Envelope(const EnvelopeRecipe& params, double gate)
    : params_(params),
      gate_(std::max(gate, 0.0)),
      release_(std::max(params.release, kShortest)),
      releaseFrom_(0.0) {
    params_.attack = std::max(params_.attack, kShortest);
    releaseFrom_ = Held(gate_);
}

double Envelope::Held(double t) const {
    if (t < params_.attack) {
        double s = std::sin(0.5 * std::numbers::pi * t / params_.attack);
        return s * s;
    }
    if (params_.decay <= 0.0) return params_.sustain;
    double fall = std::exp(-kSteepness * (t - params_.attack) / params_.decay);
    return params_.sustain + (1.0 - params_.sustain) * fall;
}

double Envelope::At(double t) const {
    if (t <= 0.0 || t >= End()) return 0.0;
    if (t < gate_) return Held(t);
    // An exponential fall with a straight line subtracted, so that it meets 0 at the end.
    double u = (t - gate_) / release_;
    double tail = std::exp(-kSteepness * u) - u * std::exp(-kSteepness);
    return releaseFrom_ * tail;
}

}  // namespace Sfxgen
