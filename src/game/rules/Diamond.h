#pragma once

#include "game/rules/Interactable.h"

namespace Zentrel {

// One per half; the second taken in an attempt solves the level.
class Diamond : public Interactable {
public:
    const AudioSourceSettings* secondInteractSFX = nullptr;
    const AudioSourceSettings* success = nullptr;

    void Interact() override;
    void ResetInteractable() override;
};

}  // namespace Zentrel
