#include "game/rules/Wall.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace Zentrel {

// The template leaves its openings in wallHoles; from here on they are derived from initHoles.
void Wall::Awake() { initHoles = wallHoles; }

void Wall::Init(Engine::Vec2 position) {
    GridEntity::Init(position);
    const float r = transform().eulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    wallHoles.clear();
    for (Engine::Vec2 h : initHoles)
        wallHoles.push_back({std::nearbyint(h.x * c - h.y * s), std::nearbyint(h.x * s + h.y * c)});
}

bool Wall::CanEnter(Engine::Vec2 d) const {
    for (Engine::Vec2 h : wallHoles)
        if (h == -d) return true;
    return false;
}

bool Wall::CanExit(Engine::Vec2 d) const {
    for (Engine::Vec2 h : wallHoles)
        if (h == d) return true;
    return false;
}

}  // namespace Zentrel
