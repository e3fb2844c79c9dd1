/*
 * Plays sound effects on a pool of audio sources and moves the mixer's effect and music levels.
 * PlaySFX takes the first idle source, sets it up from the given settings and starts ClearChannel,
 * which waits for the sound to end and then resets the source. The index it returns is what
 * StopSFX takes to fade that source. Volumes change through tweens, so these calls return before
 * the new level is reached.
 */
#include "game/presentation/AudioManager.h"

#include <random>

#include "engine/tween/Tweens.h"
#include "game/presentation/AudioSourceSettings.h"
#include "game/services/SaveManager.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/FloatUtils.h"

namespace Zentrel {

namespace {
std::mt19937& Random() {
    // Seeded once, on first use; later picks continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

// The first clip of that name wins when several share it; an unknown name gives null.
std::shared_ptr<const Engine::AudioClip> AudioManager::FindClip(const std::string& name) const {
    for (auto& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

void AudioManager::Start() {
    const bool saved = SaveManager::IsReady();
    // Without a ready save both levels start at 2, which is full gain.
    SetSFXValue(static_cast<float>(saved ? SaveManager::GetSoundStatus() : 2), audioMixer);
    SetMusicValue(static_cast<float>(saved ? SaveManager::GetMusicStatus() : 2), audioMixer);
    if (gameMusic) {
        // The tween outlives this call, so its functions hold a Ref and test it each time in case
        // the source is gone. The music rises from its present volume to 1 over 9 seconds, after a
        // delay of 0.25.
        Engine::Ref<Engine::AudioSource> music = gameMusic;
        Engine::Tweens::To<float>([music] { return music ? music->volume : 0.0f; },
                                  [music](float v) {
                                      if (music) music->volume = v;
                                  },
                                  1.0f, 9.0f)
            ->SetEase(Engine::Ease::Linear)
            .SetDelay(0.25f)
            .SetTarget(music.Get());
    }
}

// Returns the index of the chosen source, or -1 when there are no settings or no source is idle.
int AudioManager::PlaySFX(const AudioSourceSettings* settings, int side, bool duplicateCheck) {
    if (!settings) return -1;
    int index = -1;
    for (size_t i = 0; i < audioSources.size(); ++i)
        if (audioSources[i] && !audioSources[i]->isPlaying()) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) {
        Halvek::Utils::DebugUtils::LogError(
            "There is no suitable audio source to play the sound effect.");
        return -1;
    }
    Engine::AudioSource& channel = *audioSources[static_cast<size_t>(index)];
    std::shared_ptr<const Engine::AudioClip> clip;
    if (!settings->audioClips.empty()) {
        // Both bounds are inclusive, hence size - 1; the empty list is ruled out above because the
        // subtraction would wrap.
        std::uniform_int_distribution<size_t> pick(0, settings->audioClips.size() - 1);
        clip = FindClip(settings->audioClips[pick(Random())]);
    }
    channel.clip = clip;
    // The check comes after the random pick and compares that very clip, so another variant from
    // the same settings can still play. With no clip found it is skipped.
    if (duplicateCheck && clip)
        for (auto& other : audioSources)
            if (other && other->isPlaying() && other->clip == clip) return index;
    channel.outputAudioMixerGroup = settings->audioMixerGroup;
    channel.mixer = audioMixer;
    channel.mute = settings->mute;
    channel.loop = settings->loop;
    channel.volume = settings->volume;
    channel.pitch = settings->pitch;
    channel.panStereo = static_cast<float>(side);
    channel.Play();
    // Started after Play because the routine waits only while the source is playing; before it,
    // the source would count as finished and lose its settings.
    StartCoroutine(ClearChannel(&channel));
    return index;
}

Engine::Routine AudioManager::ClearChannel(Engine::Ref<Engine::AudioSource> channel) {
    Engine::WaitWhile playing{[channel] { return channel && channel->isPlaying(); }};
    co_await playing;
    co_await Engine::EndOfFrame();
    // The source may have gone during the waits, so it is tested again before the reset.
    if (!channel) co_return;
    channel->clip = nullptr;
    channel->outputAudioMixerGroup.clear();
    channel->mute = false;
    channel->loop = false;
    channel->volume = 0.0f;
    channel->pitch = 1.0f;
    channel->panStereo = 0.0f;
}

// An index outside the pool is ignored, so the -1 of a failed PlaySFX can be passed straight in.
// The index names a source, not a sound, so it is meaningful only while that sound still holds the
// source.
void AudioManager::StopSFX(int index, float time) {
    if (index < 0 || index >= static_cast<int>(audioSources.size())) return;
    Engine::Ref<Engine::AudioSource> channel = audioSources[static_cast<size_t>(index)];
    if (!channel) return;
    Engine::Tweens::To<float>([channel] { return channel ? channel->volume : 0.0f; },
                              [channel](float v) {
                                  if (channel) channel->volume = v;
                              },
                              0.0f, time)
        ->SetTarget(channel.Get());
}

float AudioManager::LevelToDecibels(float v, float lowGain) {
    // Levels 0, 1 and 2 mean silent, lowGain and full; another value is taken as the gain itself.
    // Level 1 thus gives 0.35 for effects and 0.25 for music, before the conversion.
    float g = v == 0 ? 0.0f : v == 1 ? lowGain : v == 2 ? 1.0f : v;
    return Halvek::Utils::FloatUtils::LogValue(g);
}

void AudioManager::SetSFXValue(float value, Engine::AudioMixer* mixer) {
    if (!mixer) return;
    SetValueSmoothly(mixer, "SFXValue", LevelToDecibels(value, 0.35f));
}

void AudioManager::SetMusicValue(float value, Engine::AudioMixer* mixer) {
    if (!mixer) return;
    SetValueSmoothly(mixer, "MusicValue", LevelToDecibels(value, 0.25f));
}

void AudioManager::SetValueSmoothly(Engine::AudioMixer* mixer, const std::string& floatName,
                                    float finalValue) {
    if (!mixer) return;
    // The functions run after this call has returned, so they keep their own copy of the name. The
    // mixer is held by plain pointer and has to outlive the half-second tween.
    Engine::Tweens::To<float>(
        [mixer, floatName] {
            float v = 0;
            mixer->GetFloat(floatName, v);
            return v;
        },
        [mixer, floatName](float v) { mixer->SetFloat(floatName, v); }, finalValue, 0.5f)
        ->SetTarget(mixer);
}

}  // namespace Zentrel
