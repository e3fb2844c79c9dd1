#pragma once

#include "engine/input/Device.h"

namespace Engine {

// The touchscreen, reduced to its primary touch: the first finger that comes down while no other
// is down. Further fingers are ignored until the primary one lifts. Controls: press and position
// (also under primaryTouch/). Positions are window pixels, origin bottom-left, as for the mouse.
class Touchscreen : public Device {
public:
    enum Control { Press, Position, PrimaryPress, PrimaryPosition, ControlCount_ };

    Touchscreen(int id, std::string name);

    bool isPressed() const { return Value(Press).x >= 0.5f; }
    Vec2 primaryTouchPosition() const { return Value(Position).AsVec2(); }

private:
    friend class InputSystem;

    void TouchDown(int finger, Vec2 position, std::vector<int>& changed);
    void TouchMove(int finger, Vec2 position, std::vector<int>& changed);
    void TouchUp(int finger, Vec2 position, std::vector<int>& changed);
    void Reset(std::vector<int>& changed) override;

    void SetPress(bool down, std::vector<int>& changed);
    void SetPosition(Vec2 position, std::vector<int>& changed);

    int primaryFinger_ = -1;
    bool hasPrimary_ = false;
};

}  // namespace Engine
