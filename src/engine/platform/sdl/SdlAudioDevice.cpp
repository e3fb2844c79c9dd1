#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/PageHost.h"

namespace Engine {

namespace {

constexpr int kVoices = 64;
// The clips' rate: mixed at it, they play as they are.
constexpr int kRate = 44100;

// Sends standard error to /dev/null while it lives. The sound libraries under SDL print their
// own complaints (eight lines of ALSA on a machine without a sound card) while a device is
// tried; the game reports the outcome in one line of its own instead.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::string& error) {
    if (open_) return true;
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    PageHost::PrepareSound(kRate);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kVoices);
    open_ = true;
    return true;
}

void SdlAudioDevice::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

int SdlAudioDevice::Start(const AudioClip& clip, bool loop) {
    if (!open_) return -1;
    // The decoded sound lives with the clip; it is loaded the first time the clip plays.
    auto& data = const_cast<AudioClip&>(clip).backendData;
    if (!data) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
        if (!chunk) return -1;
        data = std::shared_ptr<void>(chunk,
                                     [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    return Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(data.get()), loop ? -1 : 0);
}

void SdlAudioDevice::Stop(int voice) {
    if (open_ && voice >= 0) Mix_HaltChannel(voice);
}

void SdlAudioDevice::Set(int voice, float gain, float pan, float /*pitch*/) {
    if (!open_ || voice < 0) return;
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Equal-power panning: -1 full left, +1 full right.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    Mix_SetPanning(voice, static_cast<Uint8>(std::lround(std::cos(angle) * 255)),
                   static_cast<Uint8>(std::lround(std::sin(angle) * 255)));
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    return open_ && voice >= 0 && Mix_Playing(voice) != 0;
}

}  // namespace Engine
