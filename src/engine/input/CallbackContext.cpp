/*
 * Answers a handler's questions about a notification. The phase, times and control are stored,
 * while the value, map and device are fetched through the action on each call, so the action must
 * outlive the context.
 */
#include "engine/input/CallbackContext.h"

#include "engine/input/Device.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"

namespace Engine {

// The interaction text is kept as a view and must outlive the context too.
CallbackContext::CallbackContext(InputAction& action, InputActionPhase phase, double time,
                                 double startTime, int deviceId, int control,
                                 std::string_view interaction)
    : action_(&action),
      phase_(phase),
      time_(time),
      startTime_(startTime),
      deviceId_(deviceId),
      control_(control),
      interaction_(interaction) {}

InputActionMap* CallbackContext::actionMap() const {
    return action_->actionMap();
}

InputValue CallbackContext::value() const {
    return action_->value();
}

const Device* CallbackContext::device() const {
    // The device is stored by id and looked up on demand, so no pointer to an unplugged device is
    // held.
    if (deviceId_ < 0 || action_->system() == nullptr) return nullptr;
    return action_->system()->FindDevice(deviceId_);
}

std::string CallbackContext::controlPath() const {
    const Device* source = device();
    return source != nullptr && control_ >= 0 ? source->ControlPath(control_) : std::string{};
}

float CallbackContext::pressPoint() const {
    InputSystem* system = action_->system();
    // Without a system the press point comes from default-constructed settings.
    return system != nullptr ? system->settings().defaultButtonPressPoint
                             : InputSettings{}.defaultButtonPressPoint;
}

}  // namespace Engine
