/*
 * Each late update drops expired points from the front, where the oldest lie, then records the
 * current position if it is far enough from the last.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().bornAt > time) points_.pop_front();
    Vec2 p = transform().position().XY();
    if (points_.empty() || (points_.back().position - p).SqrMagnitude() >=
                               minVertexDistance * minVertexDistance)
        points_.push_back({p, now});
}

}  // namespace Engine
