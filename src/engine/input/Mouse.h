#pragma once

#include <functional>

#include "engine/input/Device.h"

namespace Engine {

enum class MouseButton { Left, Right, Middle };

// The mouse. Positions are window pixels with the origin at the bottom-left corner (y up), the
// convention of the camera's screen conversions; the platform flips its own y before it reports.
// delta and scroll hold the motion of the current frame and fall back to zero in a frame without
// motion.
class Mouse : public Device {
public:
    // Control indices, in layout order.
    enum Control { Position, Delta, Scroll, LeftButton, RightButton, MiddleButton, ControlCount_ };

    Mouse(int id, std::string name);

    Vec2 position() const { return Value(Position).AsVec2(); }
    Vec2 delta() const { return Value(Delta).AsVec2(); }
    Vec2 scroll() const { return Value(Scroll).AsVec2(); }
    bool IsPressed(MouseButton button) const;

    // Moves the system cursor through the platform's warp handler. The mouse's position follows
    // at the next input update, without any delta: a warp is not the player moving the mouse.
    void WarpCursorPosition(Vec2 position);

private:
    friend class InputSystem;

    void Move(Vec2 position, Vec2 delta, std::vector<int>& changed);
    void SetButton(MouseButton button, bool down, std::vector<int>& changed);
    void AddScroll(Vec2 amount, std::vector<int>& changed);
    // Called after the frame's events: motion of an earlier frame falls back to zero.
    void EndFrame(std::vector<int>& changed);
    void Reset(std::vector<int>& changed) override;

    void Warp(Vec2 position, std::vector<int>& changed);

    InputSystem* system_ = nullptr;
    bool movedThisFrame_ = false;
    bool scrolledThisFrame_ = false;
};

}  // namespace Engine
