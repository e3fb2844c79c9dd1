#pragma once

#include "engine/tween/Ease.h"

namespace Zentrel {

// The slide tuning shared by both characters (assets/tuning/character.json).
struct CharacterSettings {
    float movementSpeed = 22.0f;
    Engine::Ease movementEase = Engine::Ease::Linear;
    float scaleSpeed = 6.0f;
    Engine::Ease scaleEase = Engine::Ease::OutQuad;
    float scaleResetDuration = 0.25f;
    Engine::Ease scaleResetEase = Engine::Ease::OutBack;
    float scaleResetEaseOvershoot = 1.70158f;
};

}  // namespace Zentrel
