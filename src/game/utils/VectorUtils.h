#pragma once

#include <cstdint>

#include "engine/core/GridXY.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace Halvek::Utils {

// Per-coordinate rounding, conversions and range tests on the engine's vector types.
class VectorUtils {
public:
    VectorUtils() = delete;

    // Each coordinate snapped to the nearest multiple of 0.5 (FloatUtils::RoundToNearestHalf).
    static Engine::Vec2 RoundToNearestHalf(Engine::Vec2 v);
    static Engine::Vec3 RoundToNearestHalf(Engine::Vec3 v);

    // Each coordinate rounded to the nearest integer, halves to even.
    static Engine::Vec2 RoundVector(Engine::Vec2 v);
    static Engine::Vec3 RoundVector(Engine::Vec3 v);

    // Each Euler angle rounded to the nearest multiple of 90 degrees, halves (45, 135 ...)
    // going to the even multiple.
    static Engine::Vec3 RoundRotation(Engine::Vec3 euler);

    // The absolute value of each coordinate.
    static Engine::Vec2 AbsVector(Engine::Vec2 v);
    static Engine::Vec3 AbsVector(Engine::Vec3 v);

    // Floor or ceiling of each coordinate.
    static Engine::Vec2 FloorVector(Engine::Vec2 v);
    static Engine::Vec3 FloorVector(Engine::Vec3 v);
    static Engine::Vec2 CeilVector(Engine::Vec2 v);
    static Engine::Vec3 CeilVector(Engine::Vec3 v);

    // (x, y) of v, and (x, y, 0).
    static Engine::Vec2 ToVector2(Engine::Vec3 v);
    static Engine::Vec3 ToVector3(Engine::Vec2 v);

    // The unit direction closest to v: right or left when |x| > |y|, otherwise up or down.
    // Equal magnitudes give the vertical one, and (0, 0) gives down.
    static Engine::Vec2 RoundToNearestDirection(Engine::Vec2 v);

    // sqrt(x * x + y * y).
    static float GetLength(Engine::Vec2 v);

    // range.x <= value <= range.y.
    static bool IsInRange(Engine::Vec2 range, float value);
    static bool IsInRange(Engine::GridXY range, int32_t value);

    // range.x - offset <= value <= range.y + offset.
    static bool IsInRange(Engine::Vec2 range, float value, float offset);
    static bool IsInRange(Engine::GridXY range, float value, float offset);

    // Each coordinate limited to min .. max; when min > max the lower bound wins.
    static Engine::Vec2 Clamp(Engine::Vec2 value, float min, float max);
    static Engine::Vec3 Clamp(Engine::Vec3 value, float min, float max);

    // Each coordinate raised to at least min.
    static Engine::Vec2 ClampMin(Engine::Vec2 value, float min);
    static Engine::Vec3 ClampMin(Engine::Vec3 value, float min);
};

}  // namespace Halvek::Utils
