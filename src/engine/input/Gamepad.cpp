/*
 * Turns raw gamepad buttons and axes into the readings of named controls. The setters and Reset
 * store raw state first and then call Publish, which derives every control from it again. Set in
 * the base class drops the readings that did not change, so rewriting the whole layout reports
 * only real changes. The control enum, the control table and the index arithmetic in Publish
 * depend on one another and must be changed together.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>

#include "engine/input/TextCase.h"

namespace Engine {

namespace {

// Control indices of the layout below.
enum GamepadControl {
    // Each stick takes seven consecutive indices in the order vector, x, y, up, down, left, right.
    // Publish counts on this order when it adds offsets to the first index, and the d-pad follows
    // it as well.
    LeftStick,
    LeftStickX,
    LeftStickY,
    LeftStickUp,
    LeftStickDown,
    LeftStickLeft,
    LeftStickRight,
    RightStick,
    RightStickX,
    RightStickY,
    RightStickUp,
    RightStickDown,
    RightStickLeft,
    RightStickRight,
    Dpad,
    DpadX,
    DpadY,
    DpadUpControl,
    DpadDownControl,
    DpadLeftControl,
    DpadRightControl,
    ButtonSouth,
    ButtonEast,
    ButtonWest,
    ButtonNorth,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    LeftStickPress,
    RightStickPress,
    StartButton,
    SelectButton,
    GamepadControlCount
};

constexpr InputValue::Type kVec = InputValue::Type::Vector2;
constexpr InputValue::Type kFloat = InputValue::Type::Float;

// Entries stand in the order of GamepadControl, since the enum value is the index into this table.
// The compiler rejects surplus entries, but a missing one would leave the last control with an
// empty path.
constexpr std::array<ControlInfo, GamepadControlCount> kGamepadControls = {{
    {"leftStick", kVec},
    {"leftStick/x", kFloat},
    {"leftStick/y", kFloat},
    {"leftStick/up", kFloat},
    {"leftStick/down", kFloat},
    {"leftStick/left", kFloat},
    {"leftStick/right", kFloat},
    {"rightStick", kVec},
    {"rightStick/x", kFloat},
    {"rightStick/y", kFloat},
    {"rightStick/up", kFloat},
    {"rightStick/down", kFloat},
    {"rightStick/left", kFloat},
    {"rightStick/right", kFloat},
    {"dpad", kVec},
    {"dpad/x", kFloat},
    {"dpad/y", kFloat},
    {"dpad/up", kFloat},
    {"dpad/down", kFloat},
    {"dpad/left", kFloat},
    {"dpad/right", kFloat},
    {"buttonSouth", kFloat},
    {"buttonEast", kFloat},
    {"buttonWest", kFloat},
    {"buttonNorth", kFloat},
    {"leftShoulder", kFloat},
    {"rightShoulder", kFloat},
    {"leftTrigger", kFloat},
    {"rightTrigger", kFloat},
    {"leftStickPress", kFloat},
    {"rightStickPress", kFloat},
    {"start", kFloat},
    {"select", kFloat},
}};

constexpr uint16_t kSonyVendorId = 0x054C;

bool Contains(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    // Tries the word at each offset and ignores case, so it is found anywhere inside a longer
    // name.
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (EqualsIgnoreCase(text.substr(i, word.size()), word)) return true;
    }
    return false;
}

}  // namespace

Gamepad::Gamepad(int id, const GamepadInfo& info)
    : Device(id, DeviceType::Gamepad, kGamepadControls, info.name),
      info_(info),
      family_(Recognise(info)) {}

GamepadFamily Gamepad::Recognise(const GamepadInfo& info) {
    // Either sign is enough by itself; the name is searched only when both are absent.
    if (info.reportsPlayStation || info.vendorId == kSonyVendorId)
        return GamepadFamily::PlayStation;
    for (std::string_view word : {"DualShock", "DualSense", "PlayStation", "PS3", "PS4", "PS5"}) {
        if (Contains(info.name, word)) return GamepadFamily::PlayStation;
    }
    return GamepadFamily::Other;
}

Vec2 Gamepad::leftStick() const {
    return Value(LeftStick).AsVec2();
}
Vec2 Gamepad::rightStick() const {
    return Value(RightStick).AsVec2();
}
Vec2 Gamepad::dpad() const {
    return Value(Dpad).AsVec2();
}

bool Gamepad::IsPressed(GamepadButton button) const {
    return buttons_[static_cast<size_t>(button)];
}

void Gamepad::SetButton(GamepadButton button, bool down, std::vector<int>& changed) {
    // Count is the size of the array, so using it as an index would write past the end.
    if (button == GamepadButton::Count) return;
    buttons_[static_cast<size_t>(button)] = down;
    Publish(changed);
}

void Gamepad::SetAxis(GamepadAxis axis, float value, std::vector<int>& changed) {
    if (axis == GamepadAxis::Count) return;
    bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // Triggers are held to 0..1 and sticks to -1..1: a reading of -0.2 becomes 0 on a trigger but
    // stays -0.2 on a stick.
    axes_[static_cast<size_t>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    Publish(changed);
}

void Gamepad::Reset(std::vector<int>& changed) {
    // The raw state has to be cleared as well as the readings, or the next Publish would bring
    // back buttons held before the reset.
    buttons_.fill(false);
    axes_.fill(0.0f);
    Publish(changed);
}

void Gamepad::Publish(std::vector<int>& changed) {
    auto button = [this](GamepadButton b) {
        return buttons_[static_cast<size_t>(b)] ? 1.0f : 0.0f;
    };
    auto axis = [this](GamepadAxis a) { return axes_[static_cast<size_t>(a)]; };
    // Writes the seven controls of one stick. The half axes are never negative: x = -0.4 and y = 1
    // give up 1, down 0, left 0.4 and right 0.
    auto stick = [&](int first, float x, float y) {
        Set(first, InputValue::Vector({x, y}), changed);
        Set(first + 1, InputValue::Float(x), changed);
        Set(first + 2, InputValue::Float(y), changed);
        Set(first + 3, InputValue::Float(std::max(y, 0.0f)), changed);
        Set(first + 4, InputValue::Float(std::max(-y, 0.0f)), changed);
        Set(first + 5, InputValue::Float(std::max(-x, 0.0f)), changed);
        Set(first + 6, InputValue::Float(std::max(x, 0.0f)), changed);
    };
    // Both sticks are passed on as stored, with no dead zone applied here. For the d-pad below,
    // opposite buttons held together cancel out to 0, and up with right gives (1, 1), which is
    // longer than 1.
    stick(LeftStick, axis(GamepadAxis::LeftX), axis(GamepadAxis::LeftY));
    stick(RightStick, axis(GamepadAxis::RightX), axis(GamepadAxis::RightY));
    // The d-pad reads like a stick whose half axes are its four buttons.
    stick(Dpad, button(GamepadButton::DpadRight) - button(GamepadButton::DpadLeft),
          button(GamepadButton::DpadUp) - button(GamepadButton::DpadDown));

    Set(ButtonSouth, InputValue::Float(button(GamepadButton::South)), changed);
    Set(ButtonEast, InputValue::Float(button(GamepadButton::East)), changed);
    Set(ButtonWest, InputValue::Float(button(GamepadButton::West)), changed);
    Set(ButtonNorth, InputValue::Float(button(GamepadButton::North)), changed);
    Set(LeftShoulder, InputValue::Float(button(GamepadButton::LeftShoulder)), changed);
    Set(RightShoulder, InputValue::Float(button(GamepadButton::RightShoulder)), changed);
    Set(LeftTrigger, InputValue::Float(axis(GamepadAxis::LeftTrigger)), changed);
    Set(RightTrigger, InputValue::Float(axis(GamepadAxis::RightTrigger)), changed);
    Set(LeftStickPress, InputValue::Float(button(GamepadButton::LeftStickPress)), changed);
    Set(RightStickPress, InputValue::Float(button(GamepadButton::RightStickPress)), changed);
    Set(StartButton, InputValue::Float(button(GamepadButton::Start)), changed);
    Set(SelectButton, InputValue::Float(button(GamepadButton::Select)), changed);
}

}  // namespace Engine
