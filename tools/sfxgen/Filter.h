#pragma once

#include "Recipe.h"

namespace Sfxgen {

// A state-variable filter (the trapezoidal form), which stays stable and smooth while its cutoff
// moves on every sample: the sweeps of the whooshes rely on that. The band pass is scaled to unity
// at its centre, so a narrow band does not jump in level.
class Filter {
public:
    Filter(FilterType type, double q, int sampleRate);

    // Filters one sample at the given cutoff in hertz.
    double Process(double input, double cutoff);

private:
    FilterType type_;
    double k_;
    double sampleRate_;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace Sfxgen
