#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/input/NameAndParameters.h"

namespace Engine {

// The "2DVector" composite: four parts, each a set of bindings, make one Vec2. In the digital modes
// a part counts when its strongest binding reaches the press point, and the result is made of unit
// components (normalised in the default mode, so that two keys give a diagonal of length 1); in the
// analogue mode the parts' values are used as they are. "2DVector(mode=1)" picks a mode.
class Vector2Composite {
public:
    enum class Mode { DigitalNormalized = 0, Digital = 1, Analog = 2 };
    enum Part { Up, Down, Left, Right, PartCount };

    // Whether a composite binding's path names this composite.
    static bool Names(const NameAndParameters& composite);
    static std::optional<Part> PartFromName(std::string_view name);
    static Mode ModeOf(const NameAndParameters& composite);
    static Vec2 Evaluate(Mode mode, const std::array<float, PartCount>& parts, float pressPoint);
};

}  // namespace Engine
