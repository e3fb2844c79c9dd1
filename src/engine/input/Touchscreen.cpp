/*
 * Turns finger events into changes of the touchscreen's controls while following one finger at a
 * time. TouchDown claims a finger, TouchMove and TouchUp act only for the claimed one, and lifting
 * it or Reset frees the place for the next TouchDown. SetPress and SetPosition write each value
 * twice, so the plain and the primaryTouch/ controls stay equal.
 */
#include "engine/input/Touchscreen.h"

#include <array>

namespace Engine {

namespace {

// Entries stand in the order of the Control enum, whose ControlCount_ also sizes the array.
constexpr std::array<ControlInfo, Touchscreen::ControlCount_> kTouchControls = {{
    {"press", InputValue::Type::Float},
    {"position", InputValue::Type::Vector2},
    {"primaryTouch/press", InputValue::Type::Float},
    {"primaryTouch/position", InputValue::Type::Vector2},
}};

}  // namespace

Touchscreen::Touchscreen(int id, std::string name)
    : Device(id, DeviceType::Touchscreen, kTouchControls, std::move(name)) {}

void Touchscreen::TouchDown(int finger, Vec2 position, std::vector<int>& changed) {
    if (hasPrimary_) return;
    hasPrimary_ = true;
    primaryFinger_ = finger;
    SetPosition(position, changed);
    SetPress(true, changed);
}

void Touchscreen::TouchMove(int finger, Vec2 position, std::vector<int>& changed) {
    if (hasPrimary_ && finger == primaryFinger_) SetPosition(position, changed);
}

void Touchscreen::TouchUp(int finger, Vec2 position, std::vector<int>& changed) {
    // With fingers 3 and then 5 down, lifting 5 changes nothing. Once 3 lifts, 5 is not promoted;
    // a new TouchDown is needed.
    if (!hasPrimary_ || finger != primaryFinger_) return;
    SetPosition(position, changed);
    SetPress(false, changed);
    hasPrimary_ = false;
}

void Touchscreen::Reset(std::vector<int>& changed) {
    // The last position stays, as a lifted finger leaves it.
    SetPress(false, changed);
    hasPrimary_ = false;
}

void Touchscreen::SetPress(bool down, std::vector<int>& changed) {
    Set(Press, InputValue::Float(down ? 1.0f : 0.0f), changed);
    Set(PrimaryPress, InputValue::Float(down ? 1.0f : 0.0f), changed);
}

void Touchscreen::SetPosition(Vec2 position, std::vector<int>& changed) {
    Set(Position, InputValue::Vector(position), changed);
    Set(PrimaryPosition, InputValue::Vector(position), changed);
}

}  // namespace Engine
