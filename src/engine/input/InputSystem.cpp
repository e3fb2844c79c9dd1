/*
 * Owns the devices, turns queued platform events into device changes and reports those changes to
 * the registered actions. QueueEvent only stores; Update hands each event to Process, which
 * updates a device, collects the changed controls and passes them to Dispatch. When the set of
 * devices or the keyboard layout changes, ResolveAll makes the enabled actions resolve again.
 * Actions may register or unregister while they are being called: dispatchDepth_ counts the
 * running loops, and a removed action leaves a null slot until the outermost one ends.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/InputAction.h"

namespace Engine {

// Keyboard and mouse exist for the whole life of the system, while pads and the touchscreen come
// and go. All take their ids from one counter, so a device that reconnects gets a new id.
InputSystem::InputSystem()
    : keyboard_(std::make_unique<Keyboard>(nextDeviceId_++, "Keyboard")),
      mouse_(std::make_unique<Mouse>(nextDeviceId_++, "Mouse")) {
    mouse_->system_ = this;
}

InputSystem::~InputSystem() {
    // Actions that outlive the system stay usable as inert objects.
    for (InputAction* action : actions_) {
        // Clearing the pointer keeps such an action from reaching into a destroyed system.
        if (action != nullptr) action->system_ = nullptr;
    }
}

void InputSystem::QueueEvent(const InputEvent& event) {
    queue_.push_back(event);
}

// Pending initial state checks run first, on the device state left by the previous update, before
// any new event alters it. The time is set before anything else so that actions called from here
// see the current one.
void InputSystem::Update(double realTime) {
    time_ = realTime;
    // Held above zero for the whole update, so an Unregister from any callback blanks its slot and
    // the indexes in the loops stay valid.
    ++dispatchDepth_;
    size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        if (actions_[i] != nullptr && actions_[i]->initialCheckPending_)
            actions_[i]->RunInitialStateCheck();
    }
    std::vector<InputEvent> events;
    // Events queued by a callback land in the now empty queue_ and wait for the next Update, so
    // the loop below never walks a vector that is growing.
    events.swap(queue_);
    for (const InputEvent& event : events) Process(event);
    std::vector<int> changed;
    // Comes after the last event, and whatever the mouse reports as changed by it reaches the
    // actions as one more dispatch.
    mouse_->EndFrame(changed);
    if (!changed.empty()) Dispatch(*mouse_, changed);
    --dispatchDepth_;
    // Null slots are removed only when no outer loop is still counting through actions_.
    if (dispatchDepth_ == 0) std::erase(actions_, nullptr);
}

std::vector<Gamepad*> InputSystem::gamepads() const {
    std::vector<Gamepad*> list;
    for (const auto& pad : gamepads_) list.push_back(pad.get());
    return list;
}

// Takes the id given out by this system, not the platform's number; FindGamepad is the lookup for
// that one. The id of a device that has been removed gives nullptr.
const Device* InputSystem::FindDevice(int id) const {
    if (keyboard_->id() == id) return keyboard_.get();
    if (mouse_->id() == id) return mouse_.get();
    if (touchscreen_ && touchscreen_->id() == id) return touchscreen_.get();
    for (const auto& pad : gamepads_) {
        if (pad->id() == id) return pad.get();
    }
    return nullptr;
}

std::vector<const Device*> InputSystem::devices() const {
    std::vector<const Device*> list{keyboard_.get(), mouse_.get()};
    if (touchscreen_) list.push_back(touchscreen_.get());
    for (const auto& pad : gamepads_) list.push_back(pad.get());
    return list;
}

void InputSystem::SetKeyboardLayout(const Keyboard::Layout& layout) {
    keyboard_->SetLayout(layout);
    ResolveAll();
}

// Appended at the end, so an action registered from a callback lies beyond the count the running
// loop took and is first visited by a later one.
void InputSystem::Register(InputAction* action) {
    actions_.push_back(action);
}

void InputSystem::Unregister(InputAction* action) {
    auto found = std::find(actions_.begin(), actions_.end(), action);
    if (found == actions_.end()) return;
    // Erasing here would shift the following actions down and make a running loop skip one.
    if (dispatchDepth_ > 0) {
        *found = nullptr;
    } else {
        actions_.erase(found);
    }
}

// The handler is optional. The mouse's own state does not change here but when a later Process
// handles the queued event.
void InputSystem::WarpMouse(Vec2 position) {
    if (warpHandler_) warpHandler_(position);
    QueueEvent(InputEvent::MouseWarp(position));
}

Gamepad* InputSystem::FindGamepad(int platformId) {
    for (const auto& pad : gamepads_) {
        if (pad->platformId() == platformId) return pad.get();
    }
    return nullptr;
}

// Creates the device on first use, so a touch works even if no TouchscreenAdded came before it.
// Resolving at once lets enabled actions take in the new device before that touch is dispatched.
Touchscreen& InputSystem::EnsureTouchscreen() {
    if (!touchscreen_) {
        touchscreen_ = std::make_unique<Touchscreen>(nextDeviceId_++, "Touchscreen");
        ResolveAll();
    }
    return *touchscreen_;
}

// Cases that break leave their device in source and share the dispatch at the end. Those that
// return have nothing to report or have already dispatched by themselves.
void InputSystem::Process(const InputEvent& event) {
    std::vector<int> changed;
    Device* source = nullptr;
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::KeyDown:
        case Type::KeyUp:
            // Key::Count is dropped here and never reaches the keyboard.
            if (event.key == Key::Count) return;
            keyboard_->SetKey(event.key, event.type == Type::KeyDown, changed);
            source = keyboard_.get();
            break;
        case Type::MouseMove:
            mouse_->Move(event.position, event.delta, changed);
            source = mouse_.get();
            break;
        case Type::MouseWarp:
            mouse_->Warp(event.position, changed);
            source = mouse_.get();
            break;
        case Type::MouseButtonDown:
        case Type::MouseButtonUp:
            mouse_->SetButton(event.mouseButton, event.type == Type::MouseButtonDown, changed);
            source = mouse_.get();
            break;
        case Type::MouseScroll:
            mouse_->AddScroll(event.delta, changed);
            source = mouse_.get();
            break;
        case Type::GamepadAdded: {
            // A second report of the same pad is ignored, so its state and device id are kept.
            if (FindGamepad(event.id) != nullptr) return;
            auto pad = std::make_unique<Gamepad>(nextDeviceId_++, event.gamepad);
            pad->platformId_ = event.id;
            // The raw pointer is taken before the move; the pad itself does not change address
            // when its owner goes into the list.
            currentGamepad_ = pad.get();
            gamepads_.push_back(std::move(pad));
            ResolveAll();
            return;
        }
        case Type::GamepadRemoved: {
            Gamepad* pad = FindGamepad(event.id);
            if (pad == nullptr) return;
            // Whatever it held is let go before it disappears.
            pad->Reset(changed);
            // Sent while the pad is still in the list, so actions that look the device up can find
            // it. Resolving waits until after the erase, so that it works on the remaining
            // devices.
            if (!changed.empty()) Dispatch(*pad, changed);
            std::erase_if(gamepads_, [&](const auto& p) { return p.get() == pad; });
            // Falls back to the pad added last. With A, B and C connected and B current, removing
            // B makes C current; removing A changes nothing.
            if (currentGamepad_ == pad)
                currentGamepad_ = gamepads_.empty() ? nullptr : gamepads_.back().get();
            ResolveAll();
            return;
        }
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp:
        case Type::GamepadAxisMotion: {
            Gamepad* pad = FindGamepad(event.id);
            if (pad == nullptr) return;
            // Any button or axis event makes its pad the current one, including a release or a
            // reading that changes no control.
            currentGamepad_ = pad;
            if (event.type == Type::GamepadAxisMotion) {
                pad->SetAxis(event.gamepadAxis, event.value, changed);
            } else {
                pad->SetButton(event.gamepadButton, event.type == Type::GamepadButtonDown, changed);
            }
            source = pad;
            break;
        }
        case Type::TouchscreenAdded:
            EnsureTouchscreen();
            return;
        case Type::TouchscreenRemoved:
            if (!touchscreen_) return;
            touchscreen_->Reset(changed);
            if (!changed.empty()) Dispatch(*touchscreen_, changed);
            touchscreen_.reset();
            ResolveAll();
            return;
        case Type::TouchDown:
            EnsureTouchscreen().TouchDown(event.id, event.position, changed);
            // Read after the call above, since that call may have just created the device.
            source = touchscreen_.get();
            break;
        case Type::TouchMove:
            EnsureTouchscreen().TouchMove(event.id, event.position, changed);
            source = touchscreen_.get();
            break;
        case Type::TouchUp:
            EnsureTouchscreen().TouchUp(event.id, event.position, changed);
            source = touchscreen_.get();
            break;
        case Type::FocusGained:
            hasFocus_ = true;
            return;
        case Type::FocusLost:
            // Releases that happen while another window has the focus never arrive, so everything
            // held is let go now.
            hasFocus_ = false;
            // Each release is dispatched as a normal change, so actions see their controls go back
            // to rest.
            ResetAllDevices();
            return;
    }
    // An event that leaves every control as it was does not reach the actions.
    if (source != nullptr && !changed.empty()) Dispatch(*source, changed);
}

// Indexes are used instead of iterators because a callback may register an action and make the
// vector reallocate. The slot is tested on each step, as an earlier action may have unregistered
// or disabled a later one.
void InputSystem::Dispatch(const Device& device, const std::vector<int>& changed) {
    ++dispatchDepth_;
    int deviceId = device.id();
    size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        InputAction* action = actions_[i];
        if (action != nullptr && action->enabled()) action->OnControlsChanged(deviceId, changed);
    }
    --dispatchDepth_;
}

void InputSystem::ResolveAll() {
    ++dispatchDepth_;
    size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        InputAction* action = actions_[i];
        if (action != nullptr && action->enabled()) action->Resolve();
    }
    --dispatchDepth_;
    // Needed here as well because SetKeyboardLayout can call this outside an Update.
    if (dispatchDepth_ == 0) std::erase(actions_, nullptr);
}

void InputSystem::ResetAllDevices() {
    std::vector<Device*> all{keyboard_.get(), mouse_.get()};
    if (touchscreen_) all.push_back(touchscreen_.get());
    for (const auto& pad : gamepads_) all.push_back(pad.get());
    for (Device* device : all) {
        // A fresh list for every device, since the control indexes mean something only together
        // with the device they came from.
        std::vector<int> changed;
        device->Reset(changed);
        if (!changed.empty()) Dispatch(*device, changed);
    }
}

}  // namespace Engine
