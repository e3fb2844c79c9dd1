#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace Engine {

// A 2D collider. Only overlaps matter to this game: after every fixed step, a pair that has just
// begun to overlap and involves a trigger raises OnTriggerEnter2D on both objects.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};

    // The collider's outline in world space, as a convex polygon (counter-clockwise or not).
    virtual std::vector<Vec2> WorldPolygon() const = 0;
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    std::vector<Vec2> WorldPolygon() const override;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // local, convex
    std::vector<Vec2> WorldPolygon() const override;
};

}  // namespace Engine
