#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {

// An orthographic camera: it shows orthographicSize world units above and below its position,
// and as much width as the screen's shape allows.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Rgba backgroundColor{0, 0, 0, 1};
    int depth = 0;

    // The pixel size of the target it draws into; the window backend keeps it current.
    static inline Vec2 screenSize{1920, 1080};

    float Aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
};

}  // namespace Engine
