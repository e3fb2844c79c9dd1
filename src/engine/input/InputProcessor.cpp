/*
 * Runs a list of named processors over an input value, each one working on the result of the one
 * before.
 */
#include "engine/input/InputProcessor.h"

#include <cmath>

#include "engine/input/TextCase.h"

namespace Engine {

bool InputProcessor::IsKnown(std::string_view name) {
    return EqualsIgnoreCase(name, "AxisDeadzone");
}

InputValue InputProcessor::Apply(const std::vector<NameAndParameters>& processors, InputValue value,
                                 const InputSettings& settings) {
    for (const NameAndParameters& processor : processors) {
        if (!EqualsIgnoreCase(processor.name, "AxisDeadzone")) continue;
        // A missing parameter becomes 0 here, so the two tests below cover both "left out" and
        // "written as 0".
        float min = processor.GetFloat("min").value_or(0.0f);
        float max = processor.GetFloat("max").value_or(0.0f);
        if (min == 0.0f) min = settings.defaultDeadzoneMin;
        if (max == 0.0f) max = settings.defaultDeadzoneMax;
        if (value.type == InputValue::Type::Float) {
            value = InputValue::Float(AxisDeadzone(value.x, min, max));
        } else if (value.type == InputValue::Type::Vector2) {
            value = InputValue::Vector(
                {AxisDeadzone(value.x, min, max), AxisDeadzone(value.y, min, max)});
        }
    }
    return value;
}

// Rescales so that output starts from 0 at min instead of jumping. With 0.125 and 0.925, a reading
// of -0.525 gives -(0.525 - 0.125) / 0.8 = -0.5.
float InputProcessor::AxisDeadzone(float value, float min, float max) {
    float magnitude = std::fabs(value);
    if (magnitude < min) return 0.0f;
    float sign = value < 0.0f ? -1.0f : 1.0f;
    if (magnitude > max) return sign;
    return sign * (magnitude - min) / (max - min);
}

}  // namespace Engine
