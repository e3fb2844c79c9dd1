/*
 * Shakes a transform and, on completion, writes back the position recorded at the start.
 */
#include "game/utils/Transformtils.h"

#include "engine/core/TransformTweens.h"
#include "game/utils/VectorUtils.h"

namespace Halvek::Utils {

void Transformtils::ShakeObject(Engine::Transform& transform, Engine::Vec2 strength, float duration,
                                bool snap) {
    // Starting during another tween would record a displaced position as home.
    if (Engine::TransformTweens::IsTweening(transform)) return;
    Engine::Vec3 home = transform.position();
    // With snap the object can end slightly away from where it began: 1.4 becomes 1.
    if (snap) home = VectorUtils::RoundVector(home);
    Engine::Transform* t = &transform;
    Engine::TransformTweens::ShakePosition(transform, duration, {strength.x, strength.y, 0}, 35,
                                           90.0f, false)
        ->OnComplete([t, home] { t->SetPosition(home); });
}

}  // namespace Halvek::Utils
