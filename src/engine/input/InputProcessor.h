#pragma once

#include <string_view>
#include <vector>

#include "engine/input/InputSettings.h"
#include "engine/input/InputValue.h"
#include "engine/input/NameAndParameters.h"

namespace Engine {

// The value processors a binding or an action may carry. The one the game needs is the axis dead
// zone, "AxisDeadzone(min=…,max=…)": a reading below min counts as rest, one above max as full, and
// the range between is stretched to 0..1, keeping its sign. min or max left out or written as 0
// take the platform defaults. On a Vec2 it works on each component.
class InputProcessor {
public:
    static bool IsKnown(std::string_view name);
    // Runs the processors in order; unknown ones leave the value alone.
    static InputValue Apply(const std::vector<NameAndParameters>& processors, InputValue value,
                            const InputSettings& settings);
    static float AxisDeadzone(float value, float min, float max);
};

}  // namespace Engine
