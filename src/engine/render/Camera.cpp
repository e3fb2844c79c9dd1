/*
 * Converts points between world, viewport (0 to 1 across the view) and screen pixels, the screen
 * pair going through the viewport pair; nothing is clamped, so points outside the view convert
 * too.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"

namespace Engine {

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    Vec2 c = transform().position().XY();
    // With orthographicSize 5 on a 1920 x 1080 screen, halfH is 5 and halfW about 8.89.
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    return {(world.x - c.x + halfW) / (2 * halfW), (world.y - c.y + halfH) / (2 * halfH)};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
    Vec2 c = transform().position().XY();
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    return {c.x - halfW + v.x * 2 * halfW, c.y - halfH + v.y * 2 * halfH};
}

// Screen pixels count from the bottom-left corner, like viewport coordinates.
Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Vec2 v = WorldToViewportPoint(world);
    return {v.x * screenSize.x, v.y * screenSize.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ViewportToWorldPoint({screen.x / screenSize.x, screen.y / screenSize.y});
}

}  // namespace Engine
