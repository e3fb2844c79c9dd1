#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace Engine {

class Collider2D;

// Trigger contacts by separating axes. Contacts are collected for the whole step first and
// dispatched afterwards, so a callback that destroys or moves something cannot break the step.
class Physics2D {
public:
    static Physics2D& Get();

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    // Called by the frame loop after each fixed step.
    void Step();
    void Clear();

    // Strict overlap of two convex polygons: touching edges do not count.
    static bool Overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

private:
    std::vector<Ref<Collider2D>> colliders_;
    std::set<std::pair<uint64_t, uint64_t>> touching_;
};

}  // namespace Engine
