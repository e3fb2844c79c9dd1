/*
 * Keeps the cursor position, the buttons and the motion summed over a frame. Move and AddScroll
 * add up events and raise a flag; EndFrame uses the flags to clear stale motion, then lowers them,
 * so it has to run once after each frame's events.
 */
#include "engine/input/Mouse.h"

#include <array>

#include "engine/input/InputSystem.h"

namespace Engine {

namespace {

// Rows must stand in the order of Mouse::Control, whose values index them.
constexpr std::array<ControlInfo, Mouse::ControlCount_> kMouseControls = {{
    {"position", InputValue::Type::Vector2},
    {"delta", InputValue::Type::Vector2},
    {"scroll", InputValue::Type::Vector2},
    {"leftButton", InputValue::Type::Float},
    {"rightButton", InputValue::Type::Float},
    {"middleButton", InputValue::Type::Float},
}};

int ButtonControl(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return Mouse::LeftButton;
        case MouseButton::Right:
            return Mouse::RightButton;
        case MouseButton::Middle:
            return Mouse::MiddleButton;
    }
    // Reached only by a value outside the enumerators, which then counts as the left button.
    return Mouse::LeftButton;
}

}  // namespace

Mouse::Mouse(int id, std::string name)
    : Device(id, DeviceType::Mouse, kMouseControls, std::move(name)) {}

bool Mouse::IsPressed(MouseButton button) const {
    return Value(ButtonControl(button)).x >= 0.5f;
}

// Does nothing until the mouse has been tied to an input system.
void Mouse::WarpCursorPosition(Vec2 position) {
    if (system_ == nullptr) return;
    system_->WarpMouse(position);
}

void Mouse::Move(Vec2 position, Vec2 delta, std::vector<int>& changed) {
    Set(Position, InputValue::Vector(position), changed);
    // The first move of a frame replaces the old delta and later ones add to it: (3,0) then (2,1)
    // gives (5,1), and a first move of (1,0) in the next frame gives (1,0).
    Vec2 frameDelta = movedThisFrame_ ? this->delta() + delta : delta;
    movedThisFrame_ = true;
    Set(Delta, InputValue::Vector(frameDelta), changed);
}

// Leaves the delta and its flag alone, so real motion in the same frame still adds up correctly.
void Mouse::Warp(Vec2 position, std::vector<int>& changed) {
    Set(Position, InputValue::Vector(position), changed);
}

void Mouse::SetButton(MouseButton button, bool down, std::vector<int>& changed) {
    Set(ButtonControl(button), InputValue::Float(down ? 1.0f : 0.0f), changed);
}

void Mouse::AddScroll(Vec2 amount, std::vector<int>& changed) {
    Vec2 frameScroll = scrolledThisFrame_ ? scroll() + amount : amount;
    scrolledThisFrame_ = true;
    Set(Scroll, InputValue::Vector(frameScroll), changed);
}

void Mouse::EndFrame(std::vector<int>& changed) {
    // Motion from this frame stays readable until a later EndFrame finds the flag down.
    if (!movedThisFrame_) Set(Delta, InputValue::Vector({}), changed);
    if (!scrolledThisFrame_) Set(Scroll, InputValue::Vector({}), changed);
    movedThisFrame_ = false;
    scrolledThisFrame_ = false;
}

void Mouse::Reset(std::vector<int>& changed) {
    // The cursor stays where it is; only motion and buttons go back to rest.
    for (int i = Delta; i < ControlCount_; ++i) Set(i, Value(i).Zero(), changed);
}

}  // namespace Engine
