#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace Halvek::Utils {

// Rounding and small geometry on floats.
class FloatUtils {
public:
    FloatUtils() = delete;

    // value rounded to the nearest integer, an exact half going to the even one, whatever the
    // floating-point rounding mode is. A zero result is always +0, so a snapped coordinate
    // never prints as "-0".
    static float RoundToEven(float value);

    // value snapped to the nearest multiple of 0.5: double it, round to even, halve it.
    // 0.25 -> 0, 0.75 -> 1, 1.25 -> 1, -0.25 -> 0.
    static float RoundToNearestHalf(float value);

    // (value, value).
    static Engine::Vec2 ToVector2(float value);

    // The floating remainder of value / max, with the sign of value.
    static float MirrorClamp(float value, float max);

    // A linear volume in decibels, 20 * log10(value); 0 counts as 0.0001, so it gives -80.
    static float LogValue(float value);

    // The angle in degrees between a and b: each is normalised, then only x and y enter the dot
    // product. The dot is kept to -1 .. 1 so that rounding never yields NaN for (anti)parallel
    // vectors; a zero vector gives 90.
    static float GetAngle(Engine::Vec3 a, Engine::Vec3 b);

    // The distance from point to the segment start .. end. A segment of zero length is its start.
    static float DistanceToLine(Engine::Vec3 point, Engine::Vec3 start, Engine::Vec3 end);
};

}  // namespace Halvek::Utils
