#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {

// A burst of small shapes that fly out from the object and fade: the pickups' and the character's
// bursts. Deterministic for a given seed, so screenshots repeat.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float size;
    };

    int burstCount = 12;
    float lifetime = 0.6f;
    float speed = 3.0f;
    float startSize = 0.18f;
    float gravity = 0.0f;
    Rgba color{};
    int sortingOrder = 10;
    uint32_t seed = 1;
    // Each particle is this sprite, `size` across, fading out and shrinking a little with age.
    std::string sprite = "particle";

    void Play();
    void Stop(bool clear = true);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void Update() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    uint32_t state_ = 1;
};

}  // namespace Engine
