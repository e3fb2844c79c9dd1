#pragma once

#include "engine/core/Vec2.h"

namespace Engine {
class InputSystem;
}

namespace Zentrel {

// Where the pointer is, in world units. The router tells it which input system to read.
class InputUtils {
public:
    InputUtils() = delete;

    static void SetInputSystem(Engine::InputSystem* system) { inputSystem_ = system; }
    static Engine::InputSystem* inputSystem() { return inputSystem_; }

    // The primary touch when there is a touchscreen, else the mouse, seen through the main camera;
    // (0, 0) without a camera or an input system.
    static Engine::Vec2 GetMouseWorldPosition();
    // A screen position (pixels, origin bottom-left) in world units; (0, 0) without a camera.
    static Engine::Vec2 ScreenToWorldPosition(Engine::Vec2 screenPosition);

private:
    static inline Engine::InputSystem* inputSystem_ = nullptr;
};

}  // namespace Zentrel
