#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"

namespace Engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// UI text inside its object's RectTransform. `fontSize` is the em height in canvas units; lines
// break at "\n" only, and text wider than its rectangle runs over its edges.
class UIText : public Component {
public:
    std::string text;
    float fontSize = 36;
    Rgba color{};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

}  // namespace Engine
