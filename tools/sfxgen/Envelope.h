#pragma once

#include "Recipe.h"

namespace Sfxgen {

// The ADSR shape of one note whose gate is held for `gate` seconds. The attack is a smooth
// (sine-squared) rise so that even a 1 ms attack starts without a click, and the release ends on
// exactly 0 so that a voice never stops on a step.
class Envelope {
public:
    Envelope(const EnvelopeRecipe& params, double gate);

    // Level at t seconds after the note starts.
    double At(double t) const;

    // Seconds after the start from which the level is 0.
    double End() const { return gate_ + release_; }

private:
    double Held(double t) const;

    EnvelopeRecipe params_;
    double gate_;
    double release_;
    double releaseFrom_;
};

}  // namespace Sfxgen
