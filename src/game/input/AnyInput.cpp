/*
 * Binds one button action to wildcard device paths and forwards its started event to the callback,
 * when there is one.
 */
#include "game/input/AnyInput.h"

#include "engine/input/InputAction.h"

namespace Zentrel {

AnyInput::AnyInput(Engine::InputSystem& system, std::function<void()> onPress)
    : action_(std::make_unique<Engine::InputAction>(system, "AnyInput",
                                                    Engine::InputActionType::Button)) {
    for (const char* path : {"<Keyboard>/*", "<Gamepad>/*", "<Mouse>/leftButton",
                             "<Mouse>/rightButton", "<Mouse>/middleButton", "<Touchscreen>/press"})
        action_->AddBinding(path);
    action_->started.Add([onPress = std::move(onPress)](const Engine::CallbackContext&) {
        if (onPress) onPress();
    });
    action_->Enable();
}

// Defined here because unique_ptr needs the full InputAction type to delete it, and the header
// only declares it.
AnyInput::~AnyInput() = default;

}  // namespace Zentrel
