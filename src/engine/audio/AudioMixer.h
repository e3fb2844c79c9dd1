#pragma once

#include <map>
#include <string>

namespace Engine {

// A mixer with exposed parameters in decibels, one per group it controls ("SFXValue" for the
// "SFX" group and so on, as configured).
class AudioMixer {
public:
    void ExposeGroupParameter(const std::string& group, const std::string& parameter);
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;
    // The linear gain of a group: 10^(dB / 20) of its parameter; 1 for an unknown group.
    float GroupGain(const std::string& group) const;

private:
    std::map<std::string, float> parameters_;
    std::map<std::string, std::string> groupParameter_;
};

}  // namespace Engine
