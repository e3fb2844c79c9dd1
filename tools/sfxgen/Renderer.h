#pragma once

#include <vector>

#include "Recipe.h"

namespace Sfxgen {

// Renders a recipe into samples in -1..1: the voices are mixed, the clip's filter, echo and
// reverb are applied, the DC is blocked, and then a one-shot is trimmed where its tail becomes
// inaudible and given short fades, while a loop gets the tail that runs past its end added onto
// its start, which is what a seamless repeat sounds like. Last, the peak is brought to peakDb.
class Renderer {
public:
    static std::vector<double> Render(const Recipe& recipe);

private:
    static void AddVoice(const VoiceRecipe& voice, const Recipe& recipe, std::vector<double>& mix,
                         std::uint64_t seed);
};

}  // namespace Sfxgen
