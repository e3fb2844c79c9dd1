#pragma once

#include <string>

#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"

namespace Engine {
class TextMesh;
class Transform;
}  // namespace Engine

namespace Halvek::Utils {

class TextUtils {
public:
    // A new "World_Text" object with a centred text mesh at the given local position, scaled 0.02.
    static Engine::TextMesh& CreateWorldText(const std::string& text, Engine::Transform* parent,
                                             Engine::Vec3 localPosition, int fontSize,
                                             Engine::Rgba color, int sortingOrder);
};

}  // namespace Halvek::Utils
