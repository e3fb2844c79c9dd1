/*
 * Applies scalar operations to the coordinates of vectors, and adds conversions, range tests and a
 * snap to the four directions. The two Each helpers call a function once per coordinate and build
 * a new vector, so the rounding, absolute-value, floor, ceiling and clamping methods differ only
 * in the function they pass. Arguments are taken by value and no state is kept.
 */
#include "game/utils/VectorUtils.h"

#include <algorithm>
#include <cmath>

#include "game/utils/FloatUtils.h"

namespace Halvek::Utils {

namespace {

template <class F>
Engine::Vec2 Each(Engine::Vec2 v, F f) {
    return {f(v.x), f(v.y)};
}

template <class F>
Engine::Vec3 Each(Engine::Vec3 v, F f) {
    return {f(v.x), f(v.y), f(v.z)};
}

// max(min, min(value, max)) rather than the usual two comparisons, so that the lower bound
// wins when the bounds cross.
float ClampFloat(float value, float min, float max) {
    // With min 10 and max 3, a value of 5 becomes 3 and then 10. A NaN value comes out as min,
    // because both comparisons with it are false.
    return std::max(min, std::min(value, max));
}

float RoundAngle(float angle) {
    // 135 / 90 is 1.5, which rounds to 2 and gives 180. The result is not wrapped into one turn:
    // 350 becomes 360, not 0.
    return FloatUtils::RoundToEven(angle / 90.0f) * 90.0f;
}

}  // namespace

Engine::Vec2 VectorUtils::RoundToNearestHalf(Engine::Vec2 v) {
    return Each(v, FloatUtils::RoundToNearestHalf);
}

Engine::Vec3 VectorUtils::RoundToNearestHalf(Engine::Vec3 v) {
    return Each(v, FloatUtils::RoundToNearestHalf);
}

Engine::Vec2 VectorUtils::RoundVector(Engine::Vec2 v) {
    return Each(v, FloatUtils::RoundToEven);
}

Engine::Vec3 VectorUtils::RoundVector(Engine::Vec3 v) {
    return Each(v, FloatUtils::RoundToEven);
}

Engine::Vec3 VectorUtils::RoundRotation(Engine::Vec3 euler) {
    return Each(euler, RoundAngle);
}

Engine::Vec2 VectorUtils::AbsVector(Engine::Vec2 v) {
    // A lambda is needed because std::fabs is overloaded, and F could not be deduced from the bare
    // name.
    return Each(v, [](float c) { return std::fabs(c); });
}

Engine::Vec3 VectorUtils::AbsVector(Engine::Vec3 v) {
    return Each(v, [](float c) { return std::fabs(c); });
}

Engine::Vec2 VectorUtils::FloorVector(Engine::Vec2 v) {
    return Each(v, [](float c) { return std::floor(c); });
}

Engine::Vec3 VectorUtils::FloorVector(Engine::Vec3 v) {
    return Each(v, [](float c) { return std::floor(c); });
}

Engine::Vec2 VectorUtils::CeilVector(Engine::Vec2 v) {
    return Each(v, [](float c) { return std::ceil(c); });
}

Engine::Vec3 VectorUtils::CeilVector(Engine::Vec3 v) {
    return Each(v, [](float c) { return std::ceil(c); });
}

Engine::Vec2 VectorUtils::ToVector2(Engine::Vec3 v) {
    // Drops z, so a round trip through ToVector3 brings it back as 0.
    return {v.x, v.y};
}

Engine::Vec3 VectorUtils::ToVector3(Engine::Vec2 v) {
    return {v.x, v.y, 0.0f};
}

Engine::Vec2 VectorUtils::RoundToNearestDirection(Engine::Vec2 v) {
    // The comparison is strict: (3, -2) gives right, while (2, -2) falls through to the vertical
    // test and gives down.
    if (std::fabs(v.x) > std::fabs(v.y))
        return v.x > 0.0f ? Engine::Vec2::Right() : Engine::Vec2::Left();
    return v.y > 0.0f ? Engine::Vec2::Up() : Engine::Vec2::Down();
}

float VectorUtils::GetLength(Engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

bool VectorUtils::IsInRange(Engine::Vec2 range, float value) {
    // range.x is the lower bound and range.y the upper, both included; a pair in the wrong order
    // matches nothing.
    return range.x <= value && value <= range.y;
}

bool VectorUtils::IsInRange(Engine::GridXY range, int32_t value) {
    return range.x <= value && value <= range.y;
}

bool VectorUtils::IsInRange(Engine::Vec2 range, float value, float offset) {
    // A positive offset widens both ends and a negative one narrows them: (2, 5) with 0.5 accepts
    // 1.5 to 5.5.
    return range.x - offset <= value && value <= range.y + offset;
}

bool VectorUtils::IsInRange(Engine::GridXY range, float value, float offset) {
    return static_cast<float>(range.x) - offset <= value &&
           value <= static_cast<float>(range.y) + offset;
}

Engine::Vec2 VectorUtils::Clamp(Engine::Vec2 value, float min, float max) {
    return Each(value, [=](float c) { return ClampFloat(c, min, max); });
}

Engine::Vec3 VectorUtils::Clamp(Engine::Vec3 value, float min, float max) {
    return Each(value, [=](float c) { return ClampFloat(c, min, max); });
}

Engine::Vec2 VectorUtils::ClampMin(Engine::Vec2 value, float min) {
    // std::max returns its first argument when the comparison is false, so a NaN coordinate stays
    // NaN here, unlike in Clamp.
    return Each(value, [=](float c) { return std::max(c, min); });
}

Engine::Vec3 VectorUtils::ClampMin(Engine::Vec3 value, float min) {
    return Each(value, [=](float c) { return std::max(c, min); });
}

}  // namespace Halvek::Utils
