/*
 * Describes one platform event as a plain value, with a type tag that says which of the other
 * fields carry meaning. The named factories build an event of the right type and fill just the
 * fields that type uses, leaving the rest at their defaults. InputSystem::Process switches on the
 * tag and reads the matching fields, so a new type needs a factory here and a case there.
 */
#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"

namespace Engine {

// One event from the platform, queued with InputSystem::QueueEvent and processed by the next
// InputSystem::Update. The platform layer converts its own events into these; tests build them
// directly. Gamepads are named by the platform's instance number, touches by finger number.
struct InputEvent {
    // Added and Removed types report a device coming or going, the focus types concern the window,
    // and the others change the state of a device.
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        MouseScroll,
        MouseWarp,
        GamepadAdded,
        GamepadRemoved,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxisMotion,
        TouchscreenAdded,
        TouchscreenRemoved,
        TouchDown,
        TouchMove,
        TouchUp,
        FocusGained,
        FocusLost,
    };

    // A default-constructed event is a FocusGained, which InputSystem handles by setting its focus
    // flag without touching any device.
    Type type = Type::FocusGained;
    // Read for KeyDown and KeyUp only; in other events it holds this default and does not mean
    // that Space was involved.
    Key key = Key::Space;
    MouseButton mouseButton = MouseButton::Left;
    GamepadButton gamepadButton = GamepadButton::South;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    // The platform's gamepad number or the finger number, depending on the type. It is not the
    // device id that InputSystem hands out.
    int id = 0;
    Vec2 position;
    // Relative motion for MouseMove, but the scroll amount for MouseScroll.
    Vec2 delta;
    float value = 0.0f;
    // Filled for GamepadAdded only; later events of that pad carry just its number in id.
    GamepadInfo gamepad;

    static InputEvent KeyDown(Key key) { return WithKey(Type::KeyDown, key); }
    static InputEvent KeyUp(Key key) { return WithKey(Type::KeyUp, key); }
    // Window pixels, origin bottom-left; delta is the relative motion the platform measured.
    static InputEvent MouseMove(Vec2 position, Vec2 delta) {
        InputEvent e(Type::MouseMove);
        e.position = position;
        e.delta = delta;
        return e;
    }
    static InputEvent MouseButtonDown(MouseButton button) {
        return WithButton(Type::MouseButtonDown, button);
    }
    static InputEvent MouseButtonUp(MouseButton button) {
        return WithButton(Type::MouseButtonUp, button);
    }
    // The amount travels in delta; position stays at its default, so it must not be read from a
    // scroll event.
    static InputEvent MouseScroll(Vec2 amount) {
        InputEvent e(Type::MouseScroll);
        e.delta = amount;
        return e;
    }
    // Queued by Mouse::WarpCursorPosition: the cursor was put somewhere, not moved by the player.
    static InputEvent MouseWarp(Vec2 position) {
        InputEvent e(Type::MouseWarp);
        e.position = position;
        return e;
    }
    // The id given here is the one that later button, axis and removal events must repeat, because
    // the pad is looked up by it.
    static InputEvent GamepadAdded(int id, GamepadInfo info) {
        InputEvent e(Type::GamepadAdded);
        e.id = id;
        e.gamepad = std::move(info);
        return e;
    }
    static InputEvent GamepadRemoved(int id) {
        InputEvent e(Type::GamepadRemoved);
        e.id = id;
        return e;
    }
    static InputEvent GamepadButtonDown(int id, GamepadButton button) {
        return WithPadButton(Type::GamepadButtonDown, id, button);
    }
    static InputEvent GamepadButtonUp(int id, GamepadButton button) {
        return WithPadButton(Type::GamepadButtonUp, id, button);
    }
    static InputEvent GamepadAxisMotion(int id, GamepadAxis axis, float value) {
        InputEvent e(Type::GamepadAxisMotion);
        e.id = id;
        e.gamepadAxis = axis;
        e.value = value;
        return e;
    }
    static InputEvent TouchscreenAdded() { return InputEvent(Type::TouchscreenAdded); }
    static InputEvent TouchscreenRemoved() { return InputEvent(Type::TouchscreenRemoved); }
    // Window pixels, origin bottom-left.
    static InputEvent TouchDown(int finger, Vec2 position) {
        return WithTouch(Type::TouchDown, finger, position);
    }
    static InputEvent TouchMove(int finger, Vec2 position) {
        return WithTouch(Type::TouchMove, finger, position);
    }
    static InputEvent TouchUp(int finger, Vec2 position) {
        return WithTouch(Type::TouchUp, finger, position);
    }
    static InputEvent FocusGained() { return InputEvent(Type::FocusGained); }
    static InputEvent FocusLost() { return InputEvent(Type::FocusLost); }

    // Declared because the private constructor below would otherwise suppress the implicit default
    // one.
    InputEvent() = default;

private:
    // Private, so code outside picks a factory and cannot set a type while forgetting its fields.
    explicit InputEvent(Type t) : type(t) {}

    static InputEvent WithKey(Type type, Key key) {
        InputEvent e(type);
        e.key = key;
        return e;
    }
    static InputEvent WithButton(Type type, MouseButton button) {
        InputEvent e(type);
        e.mouseButton = button;
        return e;
    }
    static InputEvent WithPadButton(Type type, int id, GamepadButton button) {
        InputEvent e(type);
        e.id = id;
        e.gamepadButton = button;
        return e;
    }
    // The finger number shares the id field with gamepads, which is unambiguous because the type
    // tells them apart.
    static InputEvent WithTouch(Type type, int finger, Vec2 position) {
        InputEvent e(type);
        e.id = finger;
        e.position = position;
        return e;
    }
};

}  // namespace Engine
