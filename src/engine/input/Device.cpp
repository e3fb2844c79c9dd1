/*
 * Holds the current reading of each control in a device's layout and records which readings
 * change. Derived devices pass in their control table and write through Set, which appends to the
 * caller's list of changed indices. The table is held as a span, so it must outlive the device.
 */
#include "engine/input/Device.h"

#include "engine/input/TextCase.h"

namespace Engine {

Device::Device(int id, DeviceType type, std::span<const ControlInfo> controls, std::string name)
    : id_(id), type_(type), controls_(controls), name_(std::move(name)) {
    // values_ runs parallel to controls_: one index serves both, and each value starts at rest in
    // its control's type.
    values_.reserve(controls_.size());
    for (const ControlInfo& control : controls_) {
        values_.push_back(control.type == InputValue::Type::Vector2 ? InputValue::Vector({})
                                                                    : InputValue::Float(0.0f));
    }
}

std::string_view Device::layout() const {
    switch (type_) {
        case DeviceType::Keyboard:
            return "Keyboard";
        case DeviceType::Mouse:
            return "Mouse";
        case DeviceType::Gamepad:
            return "Gamepad";
        case DeviceType::Touchscreen:
            return "Touchscreen";
    }
    return {};
}

int Device::FindControl(std::string_view path) const {
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (EqualsIgnoreCase(controls_[i].path, path)) return static_cast<int>(i);
    }
    return -1;
}

std::string Device::ControlPath(int index) const {
    std::string path = "<";
    path += layout();
    path += ">/";
    path += Control(index).path;
    return path;
}

void Device::Set(int index, InputValue value, std::vector<int>& changed) {
    InputValue& current = values_[static_cast<size_t>(index)];
    // An unchanged reading is not reported, so callers may rewrite controls freely.
    if (current.SameAs(value)) return;
    current = value;
    changed.push_back(index);
}

void Device::Reset(std::vector<int>& changed) {
    // Goes through Set, so controls already at rest are not listed as changed.
    for (int i = 0; i < ControlCount(); ++i) Set(i, Value(i).Zero(), changed);
}

}  // namespace Engine
