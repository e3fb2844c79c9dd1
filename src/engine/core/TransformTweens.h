#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Tweens of a transform's values. Each tween targets the transform (so IsTweening and Kill by
// target find it) and ends silently if the transform's object is destroyed.
class TransformTweens {
public:
    static TweenPtr Move(Transform& t, Vec3 end, float duration);  // world position
    static TweenPtr LocalMove(Transform& t, Vec3 end, float duration);
    static TweenPtr LocalMoveX(Transform& t, float x, float duration);
    static TweenPtr LocalMoveY(Transform& t, float y, float duration);
    static TweenPtr Scale(Transform& t, Vec3 end, float duration);  // local scale
    static TweenPtr Rotate(Transform& t, Vec3 euler, float duration);  // local Euler angles
    static TweenPtr ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut);

    static int Kill(Transform& t, bool complete = false);
    static bool IsTweening(const Transform& t);
};

}  // namespace Engine
