/*
 * Translates SDL's keyboard, mouse, touch, controller and focus events into InputEvents and queues
 * them on the InputSystem. Init opens the controllers already plugged in, reads the keyboard
 * layout and registers the cursor warp handler; after that HandleEvent sorts each event to a
 * helper and answers whether it was taken. Positions leave here in window pixels with y pointing
 * up, while SDL counts window units with y pointing down, so mouse and touch events pass through a
 * conversion that Warp undoes. The InputSystem is held by pointer and must outlive this object.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {

// SDL's scancodes name key positions on a US keyboard, as Key does.
struct KeyPair {
    SDL_Scancode scancode;
    Key key;
};

// Single keys that the runs in KeyTable do not cover. A key missing from both is reported by KeyOf
// as unknown, and its events are dropped.
constexpr KeyPair kKeyPairs[] = {
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_NONUSBACKSLASH, Key::IntlBackslash},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LGUI, Key::LeftMeta},
    {SDL_SCANCODE_RGUI, Key::RightMeta},
    {SDL_SCANCODE_APPLICATION, Key::ContextMenu},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
    {SDL_SCANCODE_NUMLOCKCLEAR, Key::NumLock},
    {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
    {SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
    {SDL_SCANCODE_PAUSE, Key::Pause},
    {SDL_SCANCODE_KP_ENTER, Key::NumpadEnter},
    {SDL_SCANCODE_KP_DIVIDE, Key::NumpadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, Key::NumpadMultiply},
    {SDL_SCANCODE_KP_PLUS, Key::NumpadPlus},
    {SDL_SCANCODE_KP_MINUS, Key::NumpadMinus},
    {SDL_SCANCODE_KP_PERIOD, Key::NumpadPeriod},
    {SDL_SCANCODE_KP_EQUALS, Key::NumpadEquals},
    {SDL_SCANCODE_KP_0, Key::Numpad0},
};

// Scancode -> Key, with the runs that both tables keep in the same order filled in.
const std::array<int, SDL_NUM_SCANCODES>& KeyTable() {
    // Built on the first call and shared from then on; being a function-local static, it is
    // initialised once even if threads race to it.
    static const std::array<int, SDL_NUM_SCANCODES> table = [] {
        std::array<int, SDL_NUM_SCANCODES> t;
        // -1 marks a scancode without a Key, which leaves 0 free to be a real Key value.
        t.fill(-1);
        // Each run relies on Key and SDL_Scancode listing the same keys in the same order without
        // gaps. Inserting a value in the middle of such a stretch of Key would shift every key
        // after it.
        auto run = [&t](int firstScancode, Key firstKey, int count) {
            for (int i = 0; i < count; ++i)
                t[static_cast<size_t>(firstScancode + i)] = static_cast<int>(firstKey) + i;
        };
        run(SDL_SCANCODE_A, Key::A, 26);
        run(SDL_SCANCODE_1, Key::Digit1, 10);  // 1 .. 9, then 0
        run(SDL_SCANCODE_KP_1, Key::Numpad1, 9);
        run(SDL_SCANCODE_F1, Key::F1, 12);
        // The pairs are written after the runs, so a pair wins if both name the same scancode.
        for (const KeyPair& p : kKeyPairs) t[p.scancode] = static_cast<int>(p.key);
        return t;
    }();
    return table;
}

std::optional<Key> KeyOf(SDL_Scancode scancode) {
    const int index = static_cast<int>(scancode);
    // The scancode comes from an event and is used as an array index, so the range is checked
    // first.
    if (index < 0 || index >= SDL_NUM_SCANCODES) return std::nullopt;
    const int key = KeyTable()[static_cast<size_t>(index)];
    if (key < 0) return std::nullopt;
    return static_cast<Key>(key);
}

// Buttons not listed, such as the guide button, give nullopt, and HandleController then answers
// that the event was not taken.
std::optional<GamepadButton> ButtonOf(Uint8 button) {
    // By position: with button labels off, SDL's A is always the bottom face button.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// SDL's sticks point down for positive y; ours point up.
std::optional<std::pair<GamepadAxis, float>> AxisOf(Uint8 axis, Sint16 raw) {
    // Sint16 reaches one step further down than up, so each side has its own divisor: 32767
    // becomes exactly 1 and -32768 exactly -1. A stick pushed fully up reads -32768 in SDL and
    // leaves here as +1 after the sign change. Triggers run from 0 to 32767 and so give 0 to 1.
    const float value = raw >= 0 ? raw / 32767.0f : raw / 32768.0f;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return std::pair{GamepadAxis::LeftX, value};
        case SDL_CONTROLLER_AXIS_LEFTY:
            return std::pair{GamepadAxis::LeftY, -value};
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return std::pair{GamepadAxis::RightX, value};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return std::pair{GamepadAxis::RightY, -value};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return std::pair{GamepadAxis::LeftTrigger, value};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return std::pair{GamepadAxis::RightTrigger, value};
        default:
            return std::nullopt;
    }
}

// Side buttons have no counterpart here and give nullopt, so HandleEvent leaves their events
// untaken.
std::optional<MouseButton> MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::SdlInput(InputSystem& system) : system_(&system) {}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem is still up; quitting it first would leave
    // these pointers stale.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    // The handler captured this object, so it has to be withdrawn before the object is gone.
    system_->SetCursorWarpHandler(nullptr);
    // Only a subsystem that Init started itself is shut down; one that was already running belongs
    // to someone else.
    if (startedControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Init() {
    // Buttons by position, also on Nintendo pads: the game's bindings name positions.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // The hint above is set first so that it is in force when controllers are opened.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        startedControllers_ = true;
    // SDL also announces these pads with device-added events; those find them open already.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenController(i);
    ReadKeyboardLayout();
    // Reported once at start, since a touch screen has no device-added event among those handled
    // below.
    if (SDL_GetNumTouchDevices() > 0) system_->QueueEvent(InputEvent::TouchscreenAdded());
    system_->SetCursorWarpHandler([this](Vec2 pixels) { Warp(pixels); });
}

void SdlInput::ReadKeyboardLayout() {
    Keyboard::Layout layout;
    // Asks SDL what each known key position types under the current layout. On a French AZERTY
    // keyboard the position of Key::Q yields 'a', so that is what the layout stores for it.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        std::optional<Key> key = KeyOf(static_cast<SDL_Scancode>(scancode));
        if (!key) continue;
        // SDL gives the unshifted character as the keycode itself, which is why it can be stored
        // directly as a char32_t.
        const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
        // Keys that type no character (arrows, keypad, controls) keep what the US layout says.
        if ((code & SDLK_SCANCODE_MASK) != 0 || code < 32 || code == SDLK_DELETE) continue;
        layout[*key] = static_cast<char32_t>(code);
    }
    system_->SetKeyboardLayout(layout);
}

bool SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event);
        case SDL_KEYMAPCHANGED:
            // The player switched layouts. Key positions stay the same, but the characters they
            // type must be read again.
            ReadKeyboardLayout();
            return true;
        case SDL_MOUSEMOTION:
            return HandleMouseMotion(event);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as touches; SDL's mouse copy of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            std::optional<MouseButton> button = MouseButtonOf(event.button.button);
            if (!button) return false;
            system_->QueueEvent(event.type == SDL_MOUSEBUTTONDOWN
                                    ? InputEvent::MouseButtonDown(*button)
                                    : InputEvent::MouseButtonUp(*button));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // With the flipped ("natural") direction SDL reports reversed amounts; multiplying by
            // -1 restores the usual sign. The y amount needs no further change, as SDL already
            // counts scrolling away from the user as positive.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            system_->QueueEvent(InputEvent::MouseScroll(
                {event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event);
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return HandleController(event);
        case SDL_WINDOWEVENT:
            return HandleWindow(event);
        default:
            return false;
    }
}

bool SdlInput::HandleKey(const SDL_Event& event) {
    std::optional<Key> key = KeyOf(event.key.keysym.scancode);
    // False leaves a key without a Key value unclaimed, while the repeat below answers true: it is
    // known, and deliberately swallowed.
    if (!key) return false;
    // The system's auto-repeat is no new press.
    if (event.key.repeat != 0) return true;
    system_->QueueEvent(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key)
                                                  : InputEvent::KeyUp(*key));
    return true;
}

bool SdlInput::HandleMouseMotion(const SDL_Event& event) {
    const SDL_MouseMotionEvent& motion = event.motion;
    if (motion.which == SDL_TOUCH_MOUSEID) return false;
    // The first motion landing exactly on the spot set by Warp is the echo of that warp, not a
    // movement of the hand, so it is swallowed along with its delta. The comparison is in SDL's
    // window units, before any scaling, as Warp stored them.
    if (pendingWarp_ && motion.x == pendingWarp_->x && motion.y == pendingWarp_->y) {
        pendingWarp_.reset();
        return true;
    }
    SDL_Window* window = WindowFor(motion.windowID);
    const Pixels pixels = PixelsOf(window);
    const Vec2 position =
        ToPixels(window, static_cast<float>(motion.x), static_cast<float>(motion.y));
    // A delta is scaled but not offset by the height, and y changes sign. At scale 2 in a window
    // 1200 pixels high, a motion to (100, 50) by (3, -4) becomes position (200, 1100) and delta
    // (6, 8).
    const Vec2 delta{motion.xrel * pixels.scale.x, -motion.yrel * pixels.scale.y};
    system_->QueueEvent(InputEvent::MouseMove(position, delta));
    return true;
}

bool SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // SDL's touch copy of the mouse, on platforms that make one.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return false;
    // Finger positions are shares of the window, from its top-left corner.
    const Pixels pixels = PixelsOf(WindowFor(finger.windowID));
    // In a window of 800 by 600 pixels, a finger at (0.25, 0.25) gives (200, 450). The shares are
    // multiplied by the pixel size directly, so no scale is involved.
    const Vec2 position{finger.x * pixels.width, (1.0f - finger.y) * pixels.height};
    const int id = static_cast<int>(finger.fingerId);
    if (event.type == SDL_FINGERDOWN)
        system_->QueueEvent(InputEvent::TouchDown(id, position));
    else if (event.type == SDL_FINGERMOTION)
        system_->QueueEvent(InputEvent::TouchMove(id, position));
    else
        system_->QueueEvent(InputEvent::TouchUp(id, position));
    return true;
}

bool SdlInput::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // OpenController turns the index into an instance number. The index can change as pads
            // come and go, so the number is what identifies a pad in all later events.
            OpenController(event.cdevice.which);  // a device index here
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);  // an instance number here
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::optional<GamepadButton> button = ButtonOf(event.cbutton.button);
            if (!button) return false;
            // The instance number travels with the event and matches the one sent in GamepadAdded,
            // so several pads can be told apart.
            system_->QueueEvent(event.type == SDL_CONTROLLERBUTTONDOWN
                                    ? InputEvent::GamepadButtonDown(event.cbutton.which, *button)
                                    : InputEvent::GamepadButtonUp(event.cbutton.which, *button));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto axis = AxisOf(event.caxis.axis, event.caxis.value);
            if (!axis) return false;
            system_->QueueEvent(
                InputEvent::GamepadAxisMotion(event.caxis.which, axis->first, axis->second));
            return true;
        }
        default:
            return false;
    }
}

bool SdlInput::HandleWindow(const SDL_Event& event) {
    const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    // Other window events, such as moves and resizes, are not taken here.
    if (!gained && event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
    system_->QueueEvent(gained ? InputEvent::FocusGained() : InputEvent::FocusLost());
    // The Runtime is told at once, whereas the queued event waits until the InputSystem processes
    // its queue.
    Runtime::Get().NotifyFocus(gained);
    return true;
}

void SdlInput::OpenController(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative number means the index is no longer valid. A pad already in the map is skipped,
    // so one found by Init and announced again by SDL is added once.
    if (id < 0 || controllers_.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    controllers_[id] = controller;
    GamepadInfo info;
    // SDL may have no name for a controller and then returns null, which must not be assigned to a
    // string.
    if (const char* name = SDL_GameControllerName(controller)) info.name = name;
    info.vendorId = SDL_GameControllerGetVendor(controller);
    info.productId = SDL_GameControllerGetProduct(controller);
    const SDL_GameControllerType type = SDL_GameControllerGetType(controller);
    info.reportsPlayStation = type == SDL_CONTROLLER_TYPE_PS3 || type == SDL_CONTROLLER_TYPE_PS4 ||
                              type == SDL_CONTROLLER_TYPE_PS5;
    // Sent last, when the pad is open and its details are complete; info is moved from and not
    // used again.
    system_->QueueEvent(InputEvent::GamepadAdded(id, std::move(info)));
}

void SdlInput::CloseController(int32_t instanceId) {
    auto it = controllers_.find(instanceId);
    // A number not in the map belongs to a pad that was never opened here, so no removal is
    // reported without an earlier GamepadAdded.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    system_->QueueEvent(InputEvent::GamepadRemoved(instanceId));
}

// Tries the window set for this object, then the one the event names, then whichever has mouse or
// keyboard focus. The result can still be null, which callers have to expect.
SDL_Window* SdlInput::WindowFor(uint32_t windowId) const {
    if (window_) return window_;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) return window;
    if (SDL_Window* window = SDL_GetMouseFocus()) return window;
    return SDL_GetKeyboardFocus();
}

// Measures the window afresh on each call, so a resize or a move to a display of another density
// is picked up by the next event. Without a window the defaults of Pixels are returned.
SdlInput::Pixels SdlInput::PixelsOf(SDL_Window* window) {
    Pixels pixels;
    if (!window) return pixels;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // Scale is pixels per window unit: 800 units backed by 1600 pixels give 2. The check avoids a
    // division by zero and leaves the default scale in place.
    if (w > 0 && h > 0)
        pixels.scale = {static_cast<float>(pw) / static_cast<float>(w),
                        static_cast<float>(ph) / static_cast<float>(h)};
    pixels.width = static_cast<float>(pw);
    pixels.height = static_cast<float>(ph);
    return pixels;
}

Vec2 SdlInput::ToPixels(SDL_Window* window, float x, float y) {
    const Pixels pixels = PixelsOf(window);
    // SDL's y = 0 is the top edge, so it maps to the full pixel height; the bottom edge maps to 0.
    return {x * pixels.scale.x, pixels.height - y * pixels.scale.y};
}

void SdlInput::Warp(Vec2 pixels) {
    // 0 is no valid window ID, so this finds the window set for this object or else a focused one;
    // if there is none, the request is dropped.
    SDL_Window* window = WindowFor(0);
    if (!window) return;
    const Pixels p = PixelsOf(window);
    // The reverse of ToPixels, rounded to whole window units because SDL warps to integers. At
    // scale 2 and height 1200, the pixel position (200, 1100) gives (100, 50).
    const int x = static_cast<int>(std::lround(pixels.x / p.scale.x));
    const int y = static_cast<int>(std::lround((p.height - pixels.y) / p.scale.y));
    // Noted before the warp is asked for, so that HandleMouseMotion can recognise the motion event
    // it causes.
    pendingWarp_ = PendingWarp{x, y};
    SDL_WarpMouseInWindow(window, x, y);
}

}  // namespace Engine
