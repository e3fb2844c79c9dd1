/*
 * Keeps levels by parameter name and links groups to parameters, so a group's gain takes two
 * lookups. SetFloat refuses a parameter that was not exposed first.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace Engine {

void AudioMixer::ExposeGroupParameter(const std::string& group, const std::string& parameter) {
    groupParameter_[group] = parameter;
    // emplace keeps an existing value, so exposing a parameter again does not put its level back
    // to 0 dB.
    parameters_.emplace(parameter, 0.0f);
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    auto g = groupParameter_.find(group);
    if (g == groupParameter_.end()) return 1.0f;
    float db = 0;
    GetFloat(g->second, db);
    // -80 dB and below is full silence; -20 dB gives 0.1.
    return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

}  // namespace Engine
