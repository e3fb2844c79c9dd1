#pragma once

#include <vector>

#include "Recipe.h"

namespace Sfxgen {

// A small room: eight damped feedback combs in parallel, then four all-passes in a row (the
// well-known Schroeder and Moorer layout). Linear, so a looped clip's tail can be wrapped round.
class Reverb {
public:
    Reverb(const ReverbRecipe& params, int sampleRate);

    // Adds the room's tail to the samples in place.
    void Process(std::vector<double>& samples);

    // Seconds until the tail has fallen below -60 dB.
    double TailSeconds() const;

private:
    double Feedback() const;

    ReverbRecipe params_;
    int sampleRate_;
};

}  // namespace Sfxgen
