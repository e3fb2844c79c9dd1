/*
 * Mixes delayed, progressively duller repeats into a buffer through a circular delay line.
 */
#include "Echo.h"

#include <cmath>
#include <cstddef>

namespace Sfxgen {

Echo::Echo(const EchoRecipe& params, int sampleRate) : params_(params), sampleRate_(sampleRate) {}

void Echo::Process(std::vector<double>& samples) {
    auto delay = static_cast<std::size_t>(std::lround(params_.time * sampleRate_));
    if (delay == 0 || params_.mix <= 0.0) return;
    // The line starts silent on every call, so a clip must be passed whole for its repeats to
    // carry through.
    std::vector<double> line(delay, 0.0);
    std::size_t cursor = 0;
    double smoothed = 0.0;
    for (double& sample : samples) {
        double delayed = line[cursor];
        smoothed += (1.0 - params_.damping) * (delayed - smoothed);
        line[cursor] = sample + params_.feedback * smoothed;
        cursor = (cursor + 1) % delay;
        sample += params_.mix * delayed;
    }
}

double Echo::TailSeconds() const {
    if (params_.time <= 0.0 || params_.mix <= 0.0) return 0.0;
    if (params_.feedback <= 0.001) return params_.time;
    // The first repeat comes before any feedback, hence the 1. Time 0.2 and feedback 0.3 give
    // about 1.35 s.
    return params_.time * (1.0 + std::log(0.001) / std::log(params_.feedback));
}

}  // namespace Sfxgen
