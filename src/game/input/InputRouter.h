#pragma once

#include "engine/core/Component.h"

namespace Engine {
class InputSystem;
}

namespace Zentrel {

// The input router as the floors below it know it: the splash wakes it, the device interface asks
// it for the device's prompts, and the screens that read keys of their own take its input system.
// The router itself (InputManager) stands above every screen it presses buttons of; a screen finds
// it in the scene as this kind, so nothing below includes it.
class InputRouter : public Engine::Component {
public:
    // The input system every action and device is read from.
    virtual Engine::InputSystem& inputSystem() const = 0;
    // Wires everything, once; the splash calls it when it fades out.
    virtual void Init() = 0;
    // Switches prompts, cursor and frame to the device in use, as when it was taken up.
    virtual void ShowCurrentLayout() = 0;
};

}  // namespace Zentrel
