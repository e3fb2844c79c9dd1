#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace Engine {

// Evaluates the easing curves on a normalised time.
class EaseFunctions {
public:
    // The overshoot every back curve uses unless a caller gives another.
    static constexpr float kDefaultOvershoot = 1.70158f;

    // Eased progress for t in 0..1 (clamped). The ends are exact: 0 gives 0 and 1 gives 1, so a
    // finished tween lands on its end value. `overshoot` shapes the back curves only.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
    // The curve of a design-time name ("Linear", "OutQuad", "InOutBack", ...), or none.
    static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace Engine
