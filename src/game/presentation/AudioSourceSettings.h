#pragma once

#include <string>
#include <vector>

namespace Zentrel {

// One kind of sound, authored in assets/audio/settings: its clip variants (one is picked at random
// per play), the mixer group it goes through and the channel values it plays with.
struct AudioSourceSettings {
    std::string name;
    std::vector<std::string> audioClips;
    std::string audioMixerGroup = "SFX";
    bool mute = false;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
};

}  // namespace Zentrel
