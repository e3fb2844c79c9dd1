#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Shakes a position around the place it had at start-up and brings it back there at the end.
// The shake visits `vibrato` points per second in directions that turn about half a circle each
// time, give or take `randomness` degrees; with `fadeOut` the swings die down towards the end.
// The ease runs over the whole path. The same seed gives the same shake.
class ShakeTween : public Tween {
public:
    ShakeTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
               Vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed);

protected:
    void Startup() override;
    void ApplyLoop(std::int64_t loop, double loopPosition, bool internalCallbacks) override;

private:
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    std::uint32_t seed;
    Vec3 origin;
    std::vector<Vec3> offsets;  // from origin; the first and the last are zero
};

}  // namespace Engine
