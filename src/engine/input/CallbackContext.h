#pragma once

#include <string>
#include <string_view>

#include "engine/input/InputActionPhase.h"
#include "engine/input/InputValue.h"

namespace Engine {

class Device;
class InputAction;
class InputActionMap;

// What a started, performed or canceled handler is told. A context may be kept after the handler
// returns: the phase, time and control stay those of the notification, while ReadValue reads the
// action's value as it is now (at rest once the action has been canceled).
class CallbackContext {
public:
    CallbackContext(InputAction& action, InputActionPhase phase, double time, double startTime,
                    int deviceId, int control, std::string_view interaction);

    InputAction& action() const { return *action_; }
    // The map of the action, or nullptr for a stand-alone action.
    InputActionMap* actionMap() const;
    InputActionPhase phase() const { return phase_; }
    bool started() const { return phase_ == InputActionPhase::Started; }
    bool performed() const { return phase_ == InputActionPhase::Performed; }
    bool canceled() const { return phase_ == InputActionPhase::Canceled; }

    // The action's value as float, Vec2 or bool (pressed).
    template <class T>
    T ReadValue() const {
        return value().Read<T>(pressPoint());
    }
    bool ReadValueAsButton() const { return ReadValue<bool>(); }
    InputValue value() const;
    InputValue::Type valueType() const { return value().type; }

    // The control that caused the notification; nullptr once its device is gone, or when the
    // notification came from disabling the action.
    const Device* device() const;
    int controlIndex() const { return control_; }
    std::string controlPath() const;

    double time() const { return time_; }
    double startTime() const { return startTime_; }
    double duration() const { return time_ - startTime_; }
    // The interaction that drove the notification ("slowTap"), or empty.
    std::string_view interaction() const { return interaction_; }

private:
    float pressPoint() const;

    InputAction* action_;
    InputActionPhase phase_;
    double time_;
    double startTime_;
    int deviceId_;
    int control_;
    std::string_view interaction_;
};

}  // namespace Engine
