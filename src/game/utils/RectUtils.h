#pragma once

#include "engine/core/Vec2.h"

namespace Engine {
class RectTransform;
}

namespace Halvek::Utils {

class RectUtils {
public:
    // Moves the pivot without moving the rectangle on screen.
    static void SetPivot(Engine::RectTransform& rectTransform, Engine::Vec2 pivot);
};

}  // namespace Halvek::Utils
