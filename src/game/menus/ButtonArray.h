#pragma once

#include "engine/core/Ref.h"

namespace Zentrel {

class ComponentButton;

// One candidate of the main menu's top row: whether it is shown, and its button.
struct ButtonArray {
    bool active = false;
    Engine::Ref<ComponentButton> button;
};

}  // namespace Zentrel
