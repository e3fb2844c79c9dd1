/*
 * Converts pointer and screen positions to world units through the main camera, which is looked up
 * on each call and so follows a change of scene or camera.
 */
#include "game/input/InputUtils.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Zentrel {

Engine::Vec2 InputUtils::GetMouseWorldPosition() {
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    if (!camera || !inputSystem_) return {};
    // A touch machine answers with its touch even while a mouse is plugged in.
    Engine::Vec2 screen = inputSystem_->touchscreen()
                              ? inputSystem_->touchscreen()->primaryTouchPosition()
                              : inputSystem_->mouse().position();
    return camera->ScreenToWorldPoint(screen);
}

// Needs no input system, so it also works before the router has set one.
Engine::Vec2 InputUtils::ScreenToWorldPosition(Engine::Vec2 screenPosition) {
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    return camera ? camera->ScreenToWorldPoint(screenPosition) : Engine::Vec2{};
}

}  // namespace Zentrel
