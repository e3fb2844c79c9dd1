#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {

// Draws one sprite of the art set at its object's transform. A sliced sprite is drawn at `size`
// with its corners kept; a plain one is one world unit scaled by the transform.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Rgba color{};
    int sortingOrder = 0;
    bool sliced = false;
    Vec2 size{1, 1};
    // Drawn at its object's place and turn without the object's own scale (a parent's still
    // counts): for a scale that must move the colliders but not be seen.
    bool unscaled = false;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace Engine
