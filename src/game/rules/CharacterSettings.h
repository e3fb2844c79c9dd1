#pragma once

#include "engine/tween/Ease.h"
#include "solver/RulesTiming.h"

namespace Zentrel {

// The slide tuning shared by both characters. It has no numbers of its own: they are the rules'
// timing (assets/tuning/character.json), read once for the game and the solver alike, so that the
// two cannot slide differently.
struct CharacterSettings {
    float movementSpeed = 0;
    Engine::Ease movementEase = Engine::Ease::Linear;
    float scaleSpeed = 0;
    Engine::Ease scaleEase = Engine::Ease::Linear;
    float scaleResetDuration = 0;
    Engine::Ease scaleResetEase = Engine::Ease::Linear;
    float scaleResetEaseOvershoot = 0;

    static CharacterSettings From(const Solver::RulesTiming& timing) {
        return {timing.movementSpeed,      timing.movementEase,       timing.scaleSpeed,
                timing.scaleEase,          timing.scaleResetDuration, timing.scaleResetEase,
                timing.scaleResetOvershoot};
    }
};

}  // namespace Zentrel
