#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"
#include "engine/render/Material.h"

namespace Engine {

// A UI picture: a sprite of the atlas stretched over its object's RectTransform, tinted by
// `color`. Sliced images keep the sprite's corners at their size in canvas units (a tiled sprite
// repeats instead). With preserveAspect the sprite keeps its shape, centred in the rectangle.
class Image : public Component {
public:
    enum class Type { Simple, Sliced };

    std::string sprite;
    Rgba color{};
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool raycastTarget = true;
    // Shared with whoever animates its properties; none draws the sprite as it is.
    std::shared_ptr<Material> material;
};

}  // namespace Engine
