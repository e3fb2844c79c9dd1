#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zentrel {

struct AudioSourceSettings;

// Plays every sound effect on a fixed pool of channels, and sets the music and effect levels
// through the mixer's two exposed parameters.
class AudioManager : public Engine::Component {
public:
    static inline Engine::Ref<AudioManager> instance;

    Engine::Ref<Engine::AudioSource> gameMusic;
    std::vector<Engine::Ref<Engine::AudioSource>> audioSources;
    Engine::AudioMixer* audioMixer = nullptr;
    // Clips by the names the settings use.
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;

    void OnEnable() override { instance = this; }
    void Start() override;

    int PlaySFX(const AudioSourceSettings* settings, int side, bool duplicateCheck);
    void StopSFX(int index, float time);
    static void SetSFXValue(float value, Engine::AudioMixer* mixer);
    static void SetMusicValue(float value, Engine::AudioMixer* mixer);
    static void SetValueSmoothly(Engine::AudioMixer* mixer, const std::string& floatName,
                                 float finalValue);
    // The decibel value of a stored level: 2 full, 1 low, 0 off.
    static float LevelToDecibels(float value, float lowGain);

private:
    std::shared_ptr<const Engine::AudioClip> FindClip(const std::string& name) const;
    Engine::Routine ClearChannel(Engine::Ref<Engine::AudioSource> channel);
};

}  // namespace Zentrel
