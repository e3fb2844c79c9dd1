/*
 * Keeps colliders registered with the physics world while they are enabled and turns their local
 * shapes into world-space outlines.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

void Collider2D::OnEnable() { Physics2D::Get().Register(this); }

void Collider2D::OnDisable() { Physics2D::Get().Unregister(this); }

std::vector<Vec2> BoxCollider2D::WorldPolygon() const {
    const Transform& t = transform();
    // Half the size to each side centres the box on offset: size {2, 1} spans x -1 to 1 and y -0.5
    // to 0.5.
    Vec2 h = size * 0.5f;
    return {t.TransformPoint(offset + Vec2{-h.x, -h.y}), t.TransformPoint(offset + Vec2{h.x, -h.y}),
            t.TransformPoint(offset + Vec2{h.x, h.y}), t.TransformPoint(offset + Vec2{-h.x, h.y})};
}

std::vector<Vec2> PolygonCollider2D::WorldPolygon() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(transform().TransformPoint(offset + p));
    return out;
}

}  // namespace Engine
