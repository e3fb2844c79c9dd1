/*
 * Plays short clips through a pool of three audio sources and checks how channels are handed out,
 * faded and reset. PlaySFX answers with the index of the source it took, and that index is what
 * StopSFX expects later. Time moves only when frames are stepped, so calls made in a row all
 * happen while the earlier clips still sound. The last test covers the conversion of volume levels
 * to decibels and its way into the mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSourceSettings.h"

namespace Zentrel {

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        auto& g = Engine::Runtime::scene().CreateGameObject("audio");
        manager = &g.AddComponent<AudioManager>();
        for (int i = 0; i < 3; ++i)
            manager->audioSources.emplace_back(&g.AddComponent<Engine::AudioSource>());
        clip->name = "blip";
        // Six frames of 1/60 s: the tests step 3 frames to stay inside the clip and 10 to get past
        // its end.
        clip->length = 0.1f;
        manager->clips = {clip};
        // The sound refers to its clip by name, so this must match the name given to the clip
        // above.
        sound.audioClips = {"blip"};
        sound.volume = 0.8f;
    }
    void TearDown() override { Engine::Runtime::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Get().Step(1.0f / 60.0f);
    }
    AudioManager* manager = nullptr;
    std::shared_ptr<Engine::AudioClip> clip = std::make_shared<Engine::AudioClip>();
    AudioSourceSettings sound;
};

}  // namespace

TEST_F(AudioManagerTest, AFullPoolAnswersMinusOneAndAFreedChannelIsReusedLowestFirst) {
    EXPECT_EQ(manager->PlaySFX(&sound, 0, false), 0);
    EXPECT_EQ(manager->PlaySFX(&sound, 0, false), 1);
    EXPECT_EQ(manager->PlaySFX(&sound, 0, false), 2);
    testing::internal::CaptureStderr();
    // The warning is looked for in the captured error output, with development logging switched on
    // just for this call.
    Engine::Log::SetDevelopment(true);
    EXPECT_EQ(manager->PlaySFX(&sound, 0, false), -1);
    Engine::Log::SetDevelopment(false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "There is no suitable audio source to play the sound effect."),
              std::string::npos);
    EXPECT_EQ(manager->PlaySFX(nullptr, 0, false), -1);
    Frames(10);  // all three end
    EXPECT_EQ(manager->PlaySFX(&sound, 0, false), 0);
}

TEST_F(AudioManagerTest, StopSFXFadesOnlyItsChannelAndIgnoresOnesOutsideThePool) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(manager->PlaySFX(&sound, 0, false), i);
    manager->StopSFX(-1, 0.02f);  // what a caller holds when no sound played
    manager->StopSFX(3, 0.02f);
    // The indices run from 0 to 2, so the two calls above fall just outside on either side. Three
    // frames last 0.05 s, longer than the 0.02 s fade but shorter than the clip.
    manager->StopSFX(1, 0.02f);
    Frames(3);  // the fade is over, the clips are not
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& channel = *manager->audioSources[static_cast<size_t>(i)];
        // A fade brings the volume to zero without stopping the source, so channel 1 still counts
        // as playing.
        EXPECT_TRUE(channel.isPlaying());
        EXPECT_FLOAT_EQ(channel.volume, i == 1 ? 0.0f : 0.8f);
    }
}

TEST_F(AudioManagerTest, PanAndVolumeResetOnceAClipEnds) {
    int channel = manager->PlaySFX(&sound, -1, false);
    auto& source = *manager->audioSources[static_cast<size_t>(channel)];
    EXPECT_FLOAT_EQ(source.panStereo, -1.0f);
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
    Frames(10);
    EXPECT_FALSE(source.isPlaying());
    // The source goes back to centre pan, zero volume and no clip, so nothing of this sound
    // carries over to the next user of the channel.
    EXPECT_FLOAT_EQ(source.panStereo, 0.0f);
    EXPECT_FLOAT_EQ(source.volume, 0.0f);
    EXPECT_EQ(source.clip, nullptr);
}

TEST_F(AudioManagerTest, DuplicateCheckLeavesTheChannelSilent) {
    manager->PlaySFX(&sound, 0, false);
    // The same sound is still playing on channel 0. The duplicate gets a valid index rather than
    // -1, so an index alone does not mean that something is heard.
    int second = manager->PlaySFX(&sound, 0, true);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(manager->audioSources[1]->isPlaying());
}

TEST_F(AudioManagerTest, LevelsBecomeMixerDecibels) {
    struct Case {
        float level;
        float low;
        float db;
    };
    // Level 0 is pinned at -80 because zero has no finite logarithm. Level 1 takes its gain from
    // the second argument, level 2 is unity gain, and level 3 is a threefold gain, about +9.54 dB.
    for (Case c : {Case{0, 0.35f, -80.0f}, Case{1, 0.35f, 20 * std::log10(0.35f)},
                   Case{1, 0.25f, 20 * std::log10(0.25f)}, Case{2, 0.35f, 0.0f},
                   Case{3, 0.35f, 20 * std::log10(3.0f)}})
        EXPECT_NEAR(AudioManager::LevelToDecibels(c.level, c.low), c.db, 1e-4f) << c.level;
    EXPECT_NEAR(AudioManager::LevelToDecibels(1, 0.35f), -9.12f, 0.01f);
    EXPECT_NEAR(AudioManager::LevelToDecibels(3, 0.35f), 9.54f, 0.01f);
    // The mixer follows in 0.5 s.
    Engine::AudioMixer mixer;
    // The group must be tied to this parameter name first, as SetMusicValue reaches the mixer
    // through it.
    mixer.ExposeGroupParameter("Music", "MusicValue");
    AudioManager::SetMusicValue(0, &mixer);
    // Forty frames are about 0.67 s, enough for the change to finish while the local mixer still
    // exists.
    Frames(40);
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("MusicValue", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    // By the plain formula -80 dB would be a gain of 0.0001; the mixer treats it as full silence.
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 0.0f);
}

}  // namespace Zentrel
