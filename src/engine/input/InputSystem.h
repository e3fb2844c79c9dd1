#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Device.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSettings.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

class InputAction;

// The entry of all input: the platform queues its events here, and the frame loop calls Update
// once per frame, at the start of the frame. Update applies the frame's events to the devices in
// order and, after each event, lets every enabled action hear the controls that changed; the
// actions' handlers run there, on the caller's thread, in the order the actions were created.
//
// The keyboard and the mouse always exist; gamepads come and go with their events, and a
// touchscreen exists once the platform reports one (or its first touch).
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputSettings& settings() { return settings_; }
    const InputSettings& settings() const { return settings_; }

    // Queues an event for the next Update. Events queued while Update runs wait for the one after.
    void QueueEvent(const InputEvent& event);
    // Processes the queued events at `realTime` (seconds, unaffected by the game's time scale).
    void Update(double realTime);
    // The time of the current or latest Update.
    double time() const { return time_; }

    Keyboard& keyboard() { return *keyboard_; }
    Mouse& mouse() { return *mouse_; }
    // nullptr when the machine has no touchscreen.
    Touchscreen* touchscreen() { return touchscreen_.get(); }
    // The gamepad plugged in or used most recently, or nullptr when there is none.
    Gamepad* currentGamepad() { return currentGamepad_; }
    std::vector<Gamepad*> gamepads() const;
    // The device with this id, or nullptr when it is gone.
    const Device* FindDevice(int id) const;
    std::vector<const Device*> devices() const;

    // The platform tells which character each key types; bindings by character follow at once.
    void SetKeyboardLayout(const Keyboard::Layout& layout);
    // How the platform moves the system cursor; used by Mouse::WarpCursorPosition.
    void SetCursorWarpHandler(std::function<void(Vec2)> handler) {
        warpHandler_ = std::move(handler);
    }
    bool hasFocus() const { return hasFocus_; }

private:
    friend class InputAction;
    friend class Mouse;

    void Register(InputAction* action);
    void Unregister(InputAction* action);
    void WarpMouse(Vec2 position);
    void Process(const InputEvent& event);
    Gamepad* FindGamepad(int platformId);
    Touchscreen& EnsureTouchscreen();
    // Lets every enabled action hear the controls of `device` that changed.
    void Dispatch(const Device& device, const std::vector<int>& changed);
    // Devices or the layout changed: every enabled action resolves its bindings again.
    void ResolveAll();
    void ResetAllDevices();

    InputSettings settings_;
    double time_ = 0.0;
    int nextDeviceId_ = 1;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Mouse> mouse_;
    std::unique_ptr<Touchscreen> touchscreen_;
    std::vector<std::unique_ptr<Gamepad>> gamepads_;
    Gamepad* currentGamepad_ = nullptr;
    std::function<void(Vec2)> warpHandler_;
    bool hasFocus_ = true;

    std::vector<InputEvent> queue_;
    // Actions in creation order; a destroyed action leaves a null slot until no dispatch runs.
    std::vector<InputAction*> actions_;
    int dispatchDepth_ = 0;
};

}  // namespace Engine
