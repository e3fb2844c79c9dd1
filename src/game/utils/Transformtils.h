#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"

namespace Halvek::Utils {

// (The maker's own spelling of the class name.)
class Transformtils {
public:
    // Shakes the object's position unless it is already being animated, then puts it back.
    static void ShakeObject(Engine::Transform& transform, Engine::Vec2 strength, float duration,
                            bool snap);
};

}  // namespace Halvek::Utils
