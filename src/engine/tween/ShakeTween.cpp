/*
 * Moves a position along a zigzag of offsets around its starting place. Startup reads the origin
 * and builds the whole path once from the seed; ApplyLoop then only looks up a point on it, so
 * every loop repeats the same path.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Engine {

ShakeTween::ShakeTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                       std::uint32_t seed)
    : Tween(duration),
      getter(std::move(getter)),
      setter(std::move(setter)),
      strength(strength),
      vibrato(vibrato),
      randomness(randomness),
      fadeOut(fadeOut),
      seed(seed) {}

void ShakeTween::Startup() {
    origin = getter();
    // Ten per second over 0.5 seconds gives 5 swings, hence 7 points with the zero at either end
    // and 6 segments. Very short shakes still get one swing.
    const int swings = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

    offsets.assign(1, Vec3{});
    float angle = (unit(random) + 1.0f) * 180.0f;
    for (int i = 0; i < swings; ++i) {
        // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        // The order of the random draws is part of the result: changing it changes the shake a
        // seed gives.
        offsets.push_back({std::cos(angle * kDegrees) * strength.x * fade,
                           std::sin(angle * kDegrees) * strength.y * fade,
                           unit(random) * strength.z * fade});
        angle += 180.0f + unit(random) * randomness;
    }
    offsets.push_back(Vec3{});
}

void ShakeTween::ApplyLoop(std::int64_t loop, double loopPosition, bool) {
    const int segments = static_cast<int>(offsets.size()) - 1;
    // Clamped because back and elastic eases leave 0..1, which would index outside the path.
    const float along = std::clamp(EasedProgress(loop, loopPosition), 0.0f, 1.0f) * segments;
    // At progress 1 with 6 segments, along is 6; the cap picks segment 5 with f = 1, so the last
    // point, zero, is used exactly.
    const int i = std::min(static_cast<int>(along), segments - 1);
    const float f = along - static_cast<float>(i);
    const Vec3 offset = f >= 1.0f ? offsets[i + 1] : Vec3::Lerp(offsets[i], offsets[i + 1], f);
    setter(origin + offset);
}

}  // namespace Engine
