/*
 * Plays one clip on a game-time clock and, when a device is present, on a device voice too. Play
 * starts both, and Update advances the clock, sends the current gain, pan and pitch to the voice
 * and notices the end.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace Engine {

float AudioSource::EffectiveGain() const {
    if (mute) return 0.0f;
    float g = volume;
    if (mixer && !outputAudioMixerGroup.empty()) g *= mixer->GroupGain(outputAudioMixerGroup);
    return g;
}

void AudioSource::Play() {
    // Stops the old voice first; once its number is overwritten, nothing here could stop it.
    Stop();
    if (!clip) return;
    playing_ = true;
    time_ = 0.0f;
    if (AudioDevice* d = AudioDevice::Current()) {
        voice = d->Start(*clip, loop);
        if (voice >= 0) d->Set(voice, EffectiveGain(), panStereo, pitch);
    }
}

void AudioSource::Stop() {
    if (voice >= 0)
        if (AudioDevice* d = AudioDevice::Current()) d->Stop(voice);
    voice = -1;
    playing_ = false;
}

void AudioSource::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime() * pitch;
    // The clock decides only without a voice: 2 seconds of clip at pitch 2 end after 1.
    bool ended = !loop && clip && time_ >= clip->length;
    if (AudioDevice* d = AudioDevice::Current(); d && voice >= 0) {
        // The device knows best when a clip has really ended.
        ended = !d->IsPlaying(voice);
        if (!ended) d->Set(voice, EffectiveGain(), panStereo, pitch);
    }
    if (ended) {
        playing_ = false;
        voice = -1;
    }
}

}  // namespace Engine
