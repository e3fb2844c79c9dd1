#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/input/Device.h"

namespace Engine {

enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftStickPress,
    RightStickPress,
    Start,
    Select,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Stick axes run from -1 to 1 with up and right positive (the platform flips its own y); triggers
// run from 0 to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Controllers come in families that differ in their button faces. Only the PlayStation family
// (including the pads that present themselves as one) changes what the game shows.
enum class GamepadFamily { Other, PlayStation };

// What the platform tells about a controller when it is plugged in.
struct GamepadInfo {
    std::string name;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // Set when the platform itself classifies the pad as a PlayStation controller.
    bool reportsPlayStation = false;
};

// A gamepad. Controls: both sticks as Vec2 with their x, y and half axes (leftStick/up is the
// upward push from 0 to 1), the d-pad likewise, the four face buttons by position, shoulders,
// triggers, stick presses, start and select.
class Gamepad : public Device {
public:
    Gamepad(int id, const GamepadInfo& info);

    GamepadFamily family() const { return family_; }
    const GamepadInfo& info() const { return info_; }
    // The platform's instance number for the pad, by which its events name it.
    int platformId() const { return platformId_; }

    Vec2 leftStick() const;
    Vec2 rightStick() const;
    Vec2 dpad() const;
    bool IsPressed(GamepadButton button) const;
    float Axis(GamepadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }

    // PlayStation when the platform says so, when the maker is Sony, or when the name says it is
    // a DualShock, DualSense or PlayStation pad; any other controller, Nintendo and Xbox ones
    // included, is Other.
    static GamepadFamily Recognise(const GamepadInfo& info);

private:
    friend class InputSystem;

    void SetButton(GamepadButton button, bool down, std::vector<int>& changed);
    void SetAxis(GamepadAxis axis, float value, std::vector<int>& changed);
    void Reset(std::vector<int>& changed) override;
    // Writes every control from the raw buttons and axes.
    void Publish(std::vector<int>& changed);

    GamepadInfo info_;
    GamepadFamily family_;
    int platformId_ = 0;
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons_{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
};

}  // namespace Engine
