/*
 * Stateless float helpers for snapping, decibels, angles and distances; the half-step snap builds
 * on the even rounding, and degenerate vectors or segments get a defined result instead of a
 * division by zero.
 */
#include "game/utils/FloatUtils.h"

#include <algorithm>
#include <cmath>

namespace Halvek::Utils {

float FloatUtils::RoundToEven(float value) {
    if (!std::isfinite(value)) return value;
    float rounded = std::round(value);  // halves away from zero
    // For 2.5, round gives 3, but 2 * round(1.25) gives 2; 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5f) rounded = 2.0f * std::round(value * 0.5f);
    return rounded + 0.0f;  // -0 + 0 is +0
}

float FloatUtils::RoundToNearestHalf(float value) {
    return RoundToEven(value * 2.0f) * 0.5f;
}

Engine::Vec2 FloatUtils::ToVector2(float value) {
    return {value, value};
}

float FloatUtils::MirrorClamp(float value, float max) {
    return std::fmod(value, max);
}

float FloatUtils::LogValue(float value) {
    // Only an exact zero is replaced: 0.00001 still gives -100, and a negative value gives NaN.
    if (value == 0.0f) value = 0.0001f;
    return 20.0f * std::log10(value);
}

float FloatUtils::GetAngle(Engine::Vec3 a, Engine::Vec3 b) {
    const auto normalised = [](Engine::Vec3 v) {
        const float length = v.Magnitude();
        return length > 1e-5f ? v / length : Engine::Vec3::Zero();
    };
    const Engine::Vec3 na = normalised(a);
    const Engine::Vec3 nb = normalised(b);
    // Length counts z but the dot does not, so (1, 0, 1) against (1, 0, 0) gives 0.707, or 45
    // degrees.
    const float dot = std::clamp(na.x * nb.x + na.y * nb.y, -1.0f, 1.0f);
    return std::acos(dot) * 57.29578f;
}

float FloatUtils::DistanceToLine(Engine::Vec3 point, Engine::Vec3 start, Engine::Vec3 end) {
    const Engine::Vec3 segment = end - start;
    const float lengthSquared = segment.SqrMagnitude();
    if (lengthSquared == 0.0f) return (point - start).Magnitude();
    const Engine::Vec3 offset = point - start;
    const float dot = offset.x * segment.x + offset.y * segment.y + offset.z * segment.z;
    // Clamping keeps the nearest point on the segment: from 0 to 4 on x, a point at 6 has t = 24 /
    // 16, cut to 1, so the distance is 2.
    const float t = std::clamp(dot / lengthSquared, 0.0f, 1.0f);
    return (point - (start + segment * t)).Magnitude();
}

}  // namespace Halvek::Utils
