#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"

namespace Zentrel {

// The input router. Its move event carries one unit direction per accepted key, stick, d-pad or
// swipe input.
class InputManager {
public:
    static inline Engine::Event<Engine::Vec2> OnMove;
};

}  // namespace Zentrel
