#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"

namespace Zentrel {

// Fades the camera's background to the scene's colour at every level start.
class BackgroundChanger : public Engine::Component {
public:
    Engine::Rgba backgroundColor{};
    static inline Engine::Rgba backgroundColorStatic{};

    void Awake() override { backgroundColorStatic = backgroundColor; }
    static void SetBackgroundColor();
};

}  // namespace Zentrel
