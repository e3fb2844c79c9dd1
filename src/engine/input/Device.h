#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputValue.h"

namespace Engine {

class InputSystem;

enum class DeviceType { Keyboard, Mouse, Gamepad, Touchscreen };

// One control of a device's layout: its path below the device ("buttonSouth", "leftStick/up") and
// the kind of value it reads.
struct ControlInfo {
    std::string_view path;
    InputValue::Type type = InputValue::Type::Float;
};

// An input device: a fixed layout of controls and their current readings. The readings change only
// while the input system processes the frame's events, and every change is reported to the actions
// bound to the control.
class Device {
public:
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // A number unique among the devices the input system has ever seen.
    int id() const { return id_; }
    DeviceType type() const { return type_; }
    // The layout name used in binding paths: "Keyboard", "Mouse", "Gamepad" or "Touchscreen".
    std::string_view layout() const;
    const std::string& name() const { return name_; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    const ControlInfo& Control(int index) const { return controls_[static_cast<size_t>(index)]; }
    const InputValue& Value(int index) const { return values_[static_cast<size_t>(index)]; }
    // The index of the control at `path` (case ignored), or -1.
    int FindControl(std::string_view path) const;
    // The full path of a control, e.g. "<Gamepad>/buttonSouth".
    std::string ControlPath(int index) const;

protected:
    Device(int id, DeviceType type, std::span<const ControlInfo> controls, std::string name);

    // Stores a reading and notes the control in `changed` when it differs from the last one.
    void Set(int index, InputValue value, std::vector<int>& changed);
    // Puts the device back at rest, as when its events stop arriving (focus lost, unplugged).
    virtual void Reset(std::vector<int>& changed);

private:
    friend class InputSystem;

    int id_;
    DeviceType type_;
    std::span<const ControlInfo> controls_;
    std::vector<InputValue> values_;
    std::string name_;
};

}  // namespace Engine
