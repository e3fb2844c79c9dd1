#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "game/input/InputDevice.h"
#include "game/input/InputMaster.h"

namespace Engine {
class InputActionMap;
}

namespace Zentrel {

// What the screens read of the input router: the moves it hands out, the device in use, the action
// wrapper and its maps. It lives below the screens so that a prompt or a button can read it
// without pulling in the router, which presses those screens' buttons. The router writes it all
// (through its own names, InputManager::controls and the rest, references to these); the screens
// only read, and listen to OnMove.
class InputState {
public:
    // One unit direction per accepted key, stick, d-pad or swipe input; the move driver listens.
    static Engine::Event<Engine::Vec2> OnMove;
    // The kind of device that produced the latest input.
    static InputDevice currentInputDevice;
    // The action wrapper, made by the router's Init; null before it and after the router is gone.
    static std::unique_ptr<InputMaster> controls;
    // The asset's three maps, by which the layers tell a Select of the menu from one of the editor.
    static Engine::InputActionMap* gameplayActionMap;
    static Engine::InputActionMap* userInterfaceActionMap;
    static Engine::InputActionMap* sandboxActionMap;
};

}  // namespace Zentrel
