#pragma once

#include "game/rules/Interactable.h"

namespace Zentrel {

// Gives one move back.
class ExtraMove : public Interactable {
public:
    void Interact() override;
};

}  // namespace Zentrel
