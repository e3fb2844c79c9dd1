#pragma once

#include "engine/core/Vec2.h"

namespace Zentrel {

class ComponentButton;

// One authored neighbour of a button: a direction and the button that way, if any.
struct FakeDict {
    Engine::Vec2 direction;
    ComponentButton* button = nullptr;
};

}  // namespace Zentrel
