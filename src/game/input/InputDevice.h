#pragma once

#include <cstdint>
#include <string_view>

namespace Zentrel {

// The kind of device that produced the latest input; prompts and gamepad bindings follow it.
enum class InputDevice : int32_t {
    Touch = 0,
    Mouse = 1,
    Keyboard = 2,
    GamepadPlaystation = 3,
    GamepadSwitch = 4,
    GamepadNimbus = 5,
    GamepadOther = 6,
};

inline constexpr InputDevice kAllInputDevices[] = {
    InputDevice::Touch,         InputDevice::Mouse,
    InputDevice::Keyboard,      InputDevice::GamepadPlaystation,
    InputDevice::GamepadSwitch, InputDevice::GamepadNimbus,
    InputDevice::GamepadOther};

// The kind's name as written in asset file names ("GamepadPlaystation").
constexpr std::string_view InputDeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::Touch:
            return "Touch";
        case InputDevice::Mouse:
            return "Mouse";
        case InputDevice::Keyboard:
            return "Keyboard";
        case InputDevice::GamepadPlaystation:
            return "GamepadPlaystation";
        case InputDevice::GamepadSwitch:
            return "GamepadSwitch";
        case InputDevice::GamepadNimbus:
            return "GamepadNimbus";
        case InputDevice::GamepadOther:
            return "GamepadOther";
    }
    return "";
}

}  // namespace Zentrel
