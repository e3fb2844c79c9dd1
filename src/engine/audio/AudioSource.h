#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioMixer;

// An audio channel: a clip, the mixer group it goes through, mute, loop, volume, pitch and stereo
// pan. It keeps its own play clock in game time, so that without a sound device (tests, headless
// runs) a clip still plays for its length; with a device the backend plays it for real.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    std::string outputAudioMixerGroup;
    bool mute = false;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    float panStereo = 0.0f;
    AudioMixer* mixer = nullptr;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    // The gain the device should apply now: volume, mute and the mixer group's level.
    float EffectiveGain() const;

    int voice = -1;  // the backend's voice while playing

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace Engine
