#pragma once

#include <string>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// Plays the audio channels through SDL_mixer. Open answers false (with a reason) when no sound
// device is available; the game then plays silently.
class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override;
    bool Open(std::string& error);
    void Close();

    int Start(const AudioClip& clip, bool loop) override;
    void Stop(int voice) override;
    void Set(int voice, float gain, float pan, float pitch) override;
    bool IsPlaying(int voice) const override;

private:
    bool open_ = false;
};

}  // namespace Engine
