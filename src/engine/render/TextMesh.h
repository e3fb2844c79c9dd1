#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"

namespace Engine {

// Text drawn in the world at its object's transform, centred on it.
class TextMesh : public Component {
public:
    std::string text;
    int fontSize = 100;
    Rgba color{};
    int sortingOrder = 0;
    // World height of one point of fontSize: 100 points make a line one cell high.
    float characterSize = 0.01f;
    bool bold = false;
};

}  // namespace Engine
