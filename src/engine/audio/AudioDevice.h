#pragma once

#include "engine/audio/AudioClip.h"

namespace Engine {

// What a sound backend offers the audio channels. Without a device (the default) channels play
// silently on their own clocks.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a clip; answers a voice number, or -1.
    virtual int Start(const AudioClip& clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Set(int voice, float gain, float pan, float pitch) = 0;
    virtual bool IsPlaying(int voice) const = 0;

    static AudioDevice* Current() { return current_; }
    static void SetCurrent(AudioDevice* device) { current_ = device; }

private:
    static inline AudioDevice* current_ = nullptr;
};

}  // namespace Engine
