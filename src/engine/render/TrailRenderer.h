#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {

// A fading ribbon behind a moving object: it records the object's path and forgets points older
// than `time` seconds.
class TrailRenderer : public Component {
public:
    struct Point {
        Vec2 position;
        float bornAt;
    };

    float time = 0.2f;
    float startWidth = 0.6f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.05f;
    Rgba color{};
    int sortingOrder = 0;

    void Clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }

    void LateUpdate() override;

private:
    std::deque<Point> points_;
};

}  // namespace Engine
