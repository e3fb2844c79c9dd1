/*
 * Gives the text for the control that triggers an action on the device in use. Touch, mouse,
 * missing controls, an unknown action or no fitting binding all give an empty string.
 */
#include "game/input/InputPromptText.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputState.h"
#include "game/input/InputUtils.h"

namespace Zentrel {

std::string InputPromptText::Of(std::string_view action) {
    const InputDevice device = InputState::currentInputDevice;
    if (device == InputDevice::Touch || device == InputDevice::Mouse || !InputState::controls)
        return {};
    const Engine::InputAction* found = InputState::controls->asset().FindAction(action);
    if (!found) return {};
    const std::string_view group = device == InputDevice::Keyboard ? "Keyboard" : "Gamepad";
    Engine::InputSystem* input = InputUtils::inputSystem();
    // The first plain binding in the group wins. Composites and their parts are passed over, so an
    // action bound only through them gets no text. The effective path takes in an override.
    for (const Engine::InputBinding& b : found->bindings())
        if (!b.isComposite && !b.isPartOfComposite && b.HasGroup(group))
            return BindingOverrides::Describe(b.effectivePath(),
                                              input ? &input->keyboard() : nullptr);
    return {};
}

}  // namespace Zentrel
