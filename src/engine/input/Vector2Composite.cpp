/*
 * Combines the strengths of four direction parts into one vector, with names matched regardless of
 * case and the mode read from the composite's parameters.
 */
#include "engine/input/Vector2Composite.h"

#include "engine/input/TextCase.h"

namespace Engine {

bool Vector2Composite::Names(const NameAndParameters& composite) {
    return EqualsIgnoreCase(composite.name, "2DVector") || EqualsIgnoreCase(composite.name, "Dpad");
}

std::optional<Vector2Composite::Part> Vector2Composite::PartFromName(std::string_view name) {
    if (EqualsIgnoreCase(name, "up")) return Up;
    if (EqualsIgnoreCase(name, "down")) return Down;
    if (EqualsIgnoreCase(name, "left")) return Left;
    if (EqualsIgnoreCase(name, "right")) return Right;
    return std::nullopt;
}

Vector2Composite::Mode Vector2Composite::ModeOf(const NameAndParameters& composite) {
    // The cast drops the fraction, so 1.9 selects Digital. A missing mode, or a number other than
    // 1 and 2, falls back to DigitalNormalized.
    int mode = static_cast<int>(composite.GetFloat("mode").value_or(0.0f));
    return mode == 1 ? Mode::Digital : mode == 2 ? Mode::Analog : Mode::DigitalNormalized;
}

Vec2 Vector2Composite::Evaluate(Mode mode, const std::array<float, PartCount>& parts,
                                float pressPoint) {
    if (mode == Mode::Analog) return {parts[Right] - parts[Left], parts[Up] - parts[Down]};
    auto pressed = [&](Part part) { return parts[part] >= pressPoint ? 1.0f : 0.0f; };
    // Opposite parts cancel: up and down together give y = 0. Up and right give {1, 1}, which
    // normalising turns into about {0.71, 0.71}.
    Vec2 result{pressed(Right) - pressed(Left), pressed(Up) - pressed(Down)};
    return mode == Mode::DigitalNormalized ? result.Normalized() : result;
}

}  // namespace Engine
