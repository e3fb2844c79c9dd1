#pragma once

#include <vector>

#include "Recipe.h"

namespace Sfxgen {

// A feedback delay whose repeats lose a little of their highs each time, like a soft slap off a
// far wall.
class Echo {
public:
    Echo(const EchoRecipe& params, int sampleRate);

    // Adds the repeats to the samples in place.
    void Process(std::vector<double>& samples);

    // Seconds until the repeats have fallen below -60 dB.
    double TailSeconds() const;

private:
    EchoRecipe params_;
    int sampleRate_;
};

}  // namespace Sfxgen
