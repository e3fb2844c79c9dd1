/*
 * Play builds the whole burst at once from the seed; Update then ages, moves and removes the
 * particles, and ends the playing state when the last one has expired.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
float NextUnit(uint32_t& s) {
    // The top 24 bits fit a float exactly, so the result stays below 1.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    // Restarting from the seed makes each Play repeat the same random sequence.
    state_ = seed;
    particles_.clear();
    Vec2 origin = transform().position().XY();
    for (int i = 0; i < burstCount; ++i) {
        // One slice of the circle per particle keeps the burst even: twelve get 30 degrees each,
        // shifted by less than 18.
        float angle = (static_cast<float>(i) + NextUnit(state_) * 0.6f) * 2.0f *
                      std::numbers::pi_v<float> / static_cast<float>(burstCount);
        float v = speed * (0.6f + 0.4f * NextUnit(state_));
        particles_.push_back({origin, {std::cos(angle) * v, std::sin(angle) * v}, 0.0f,
                              startSize * (0.7f + 0.6f * NextUnit(state_))});
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Update() {
    if (particles_.empty()) return;
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // A power of dt makes the drag independent of the frame rate: 5% of the speed is left
        // after one second.
        p.velocity *= std::pow(0.05f, dt);  // drag: bursts open fast and settle
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (particles_.empty()) playing_ = false;
}

}  // namespace Engine
