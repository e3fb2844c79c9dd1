#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Zentrel {

// The moves of a menu button's icon parts. A time of 0 sets the value at once, so that a button
// shows its state from its first frame.
class MenuIcon {
public:
    static constexpr float kOvershoot = Engine::Tween::kDefaultOvershoot;

    static void Move(Engine::RectTransform& part, Engine::Vec2 position, float time,
                     Engine::Ease ease, float overshoot = kOvershoot);
    static void MoveX(Engine::RectTransform& part, float x, float time, Engine::Ease ease,
                      float overshoot = kOvershoot);
    static void Scale(Engine::RectTransform& part, Engine::Vec2 scale, float time,
                      Engine::Ease ease, float overshoot = kOvershoot);
    static void ScaleX(Engine::RectTransform& part, float x, float time, Engine::Ease ease,
                       float overshoot = kOvershoot);
    static void Size(Engine::RectTransform& part, Engine::Vec2 size, float time, Engine::Ease ease,
                     float overshoot = kOvershoot);
    // To an angle about the axis of view, in degrees.
    static void Rotate(Engine::RectTransform& part, float degrees, float time, Engine::Ease ease,
                       float overshoot = kOvershoot);
    // Sets the angle at once.
    static void SetRotation(Engine::RectTransform& part, float degrees);
};

}  // namespace Zentrel
