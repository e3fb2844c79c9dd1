/*
 * Times the cascades that open and close a level, item by item, against gaps worked out by hand. A
 * test starts a cascade on the scene built by the fixture, then Run steps the engine in 1 ms
 * frames and records when the sound, each item and the end of loading come. The lists in Finder
 * give the order in which the recorded starts are compared. The loading flag, input context and
 * player options are shared state, so they are put back between runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/AnimatableGridPiece.h"
#include "game/board/Entity.h"
#include "game/board/Finder.h"
#include "game/input/InputContext.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioSourceSettings.h"
#include "game/presentation/LevelAnimation.h"
#include "game/state/PlayerOptions.h"

using Engine::GameObject;

namespace Zentrel {

namespace {

// 40 tiles, 12 pieces and 3 hearts in use (plus 2 unused), with a sound manager whose clips play
// silently for their length.
class CascadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        InputContextState::current = InputContext::GameContext;
        LevelAnimation::isLevelLoading.Reset();
        // Negative times mean not seen yet. The started map is keyed by transform addresses, so
        // entries from an earlier scene must go before a new one is built.
        soundAt = endAt = -1;
        started.clear();
        auto& scene = Engine::Runtime::scene();
        for (int i = 0; i < 40; ++i)
            scene.CreateGameObject("tile").AddComponent<AnimatableGridPiece>();
        for (int i = 0; i < 12; ++i) scene.CreateGameObject("piece").AddComponent<Entity>();
        for (int i = 0; i < 5; ++i) {
            GameObject& heart = scene.CreateGameObject("heart");
            heart.tag = "Heart";
            heart.AddComponent<Engine::SpriteRenderer>().SetEnabled(i < 3);
        }
        GameObject& audio = scene.CreateGameObject("audio");
        manager = &audio.AddComponent<AudioManager>();
        for (int i = 0; i < 3; ++i)
            manager->audioSources.emplace_back(&audio.AddComponent<Engine::AudioSource>());
        // The name has to match the one listed in sound.audioClips below, and the 3 s length keeps
        // the clip playing past the 0.5 s at which the clearing test looks at it.
        clip->name = "open";
        clip->length = 3.0f;
        manager->clips = {clip};
        sound.audioClips = {"open"};
        Finder::Init();
    }
    void TearDown() override {
        Engine::Runtime::Get().Reset();
        InputContextState::current = InputContext::GameContext;
    }

    // Steps in 1 ms frames, noting when the sound starts and when each item first changes scale.
    void Run(float seconds) {
        // Scales are noted here, after the caller's Init, so a scale that Init itself sets does
        // not count as a start.
        std::map<Engine::Transform*, Engine::Vec3> rest;
        for (auto& o : Engine::Runtime::scene().objects()) rest[&o->transform()] = o->transform().localScale();
        const float t0 = Engine::Time::time();
        while (Engine::Time::time() - t0 < seconds) {
            Engine::Runtime::Get().Step(0.001f);
            float t = Engine::Time::time() - t0;
            // A change is seen only after the step that made it, so one frame is taken off to give
            // the time at which that frame began. The tests' tolerance of 0.0015 s is a frame and
            // a half.
            if (soundAt < 0 && manager->audioSources[0]->isPlaying()) soundAt = t - 0.001f;
            for (auto& [tr, s] : rest)
                if (!started.count(tr) && tr->localScale() != s) started[tr] = t - 0.001f;
            if (endAt < 0 && !LevelAnimation::isLevelLoading) endAt = t;
        }
    }
    // When the k-th counted tile or piece starts, after the sound.
    static float CountedStart(int b) { return (b + 1) * 0.06f - 0.0005f * b * (b + 1) / 2.0f; }

    AudioManager* manager = nullptr;
    std::shared_ptr<Engine::AudioClip> clip = std::make_shared<Engine::AudioClip>();
    AudioSourceSettings sound;
    float soundAt = -1, endAt = -1;
    std::map<Engine::Transform*, float> started;
};

}  // namespace

TEST_F(CascadeTest, OpeningStartsEveryItemOnTheShrinkingGap) {
    for (bool menuOpen : {false, true}) {
        SCOPED_TRACE(menuOpen ? "menu open" : "menu closed");
        // The test framework has already called SetUp once; calling it again for each pass is
        // harmless because it resets the runtime before filling the scene.
        SetUp();
        InputContextState::current = menuOpen ? InputContext::UIContext : InputContext::GameContext;
        Opening::Init(&sound);
        EXPECT_TRUE(LevelAnimation::isLevelLoading);
        Run(3.5f);
        const float lead = menuOpen ? 0.2f : 0.0f;
        EXPECT_NEAR(soundAt, lead, 0.0015f);
        int b = 0;
        // The count b runs on from tiles into pieces, so the gap keeps shrinking across both. An
        // item that never started reads as 0 from the map and misses its expected time, the
        // earliest being 0.06 s.
        for (auto& tile : Finder::allGridPieces)
            EXPECT_NEAR(started[&tile->transform()], lead + CountedStart(b++), 0.0015f);
        for (auto& piece : Finder::allEntities)
            EXPECT_NEAR(started[&piece->transform()], lead + CountedStart(b++), 0.0015f);
        // Index 51 is the last of 40 tiles and 12 pieces: 52 gaps of 0.06 make 3.12, less 0.0005 x
        // 1326 = 0.663, which leaves 2.457 s.
        float lastPiece = lead + CountedStart(51);
        EXPECT_NEAR(lastPiece - lead, 2.457f, 0.001f);
        // Only hearts in use advance h, so the three start 0.06, 0.12 and 0.18 s after the last
        // piece; unused ones stay at zero scale and take no slot.
        int h = 1;
        for (auto& heart : Finder::allMoves) {
            if (!heart->GetComponent<Engine::SpriteRenderer>()->enabled()) {
                EXPECT_EQ(heart->transform().localScale(), Engine::Vec3(0, 0, 0));
                continue;
            }
            EXPECT_NEAR(started[&heart->transform()], lastPiece + 0.06f * h++, 0.0015f);
        }
        EXPECT_NEAR(endAt, lastPiece + 0.18f + 0.2f, 0.002f);  // about 2.84 s after the sound
        EXPECT_FALSE(LevelAnimation::isLevelLoading);
        TearDown();
    }
}

// Reduced motion keeps the order and each pop's length; only the gaps between starts shrink.
TEST_F(CascadeTest, ReducedMotionShortensTheGapsOnly) {
    // The override must stand before Init and through the run; the expected times below use only
    // the constant, so it can be reset before they are checked.
    PlayerOptions::Override(std::nullopt, true, std::nullopt);
    Opening::Init(&sound);
    Run(3.5f);
    PlayerOptions::Reset();
    const float k = PlayerOptions::kReducedCascadeGap;
    int b = 0;
    for (auto& tile : Finder::allGridPieces)
        EXPECT_NEAR(started[&tile->transform()], k * CountedStart(b++), 0.0015f);
    const float lastPiece = k * CountedStart(51);
    // The three heart gaps shrink by k, while the last pop's 0.2 s is left unscaled.
    EXPECT_NEAR(endAt, lastPiece + k * 0.18f + 0.2f, 0.002f);
}

TEST_F(CascadeTest, ClosingRunsHeartsThenPiecesThenTiles) {
    Closing::Init(&sound);
    Run(3.5f);
    EXPECT_NEAR(soundAt, 0.0f, 0.0015f);
    // Hearts close from the last in the list to the first, at an even 0.06 s; disabled ones take
    // no slot.
    float heart = 0.06f;
    for (auto it = Finder::allMoves.rbegin(); it != Finder::allMoves.rend(); ++it)
        if ((*it)->GetComponent<Engine::SpriteRenderer>()->enabled()) {
            EXPECT_NEAR(started[&(*it)->transform()], heart, 0.0015f);
            heart += 0.06f;
        }
    // The third heart starts at 0.18 s and the shrinking gaps count on from there: the first piece
    // at 0.24 s, the second at 0.2995 s.
    float start = 0.18f;
    int b = 0;
    for (auto& piece : Finder::allEntities) {
        start += 0.06f - 0.0005f * b++;
        EXPECT_NEAR(started[&piece->transform()], start, 0.0015f);
    }
    for (auto& tile : Finder::allGridPieces) {
        start += 0.06f - 0.0005f * b++;
        EXPECT_NEAR(started[&tile->transform()], start, 0.0015f);
        EXPECT_EQ(tile->transform().localScale(), Engine::Vec3(1, 0, 0));
    }
}

TEST_F(CascadeTest, ClearingMidOpeningLeavesTilesWholeSilencesTheSoundAndClearsTheFlag) {
    Opening::Init(&sound);
    // By 0.5 s eight tiles have started, the eighth at 0.466 s and the ninth due at 0.522 s, so
    // the clearing meets both started and waiting tiles.
    Run(0.5f);
    ASSERT_TRUE(manager->audioSources[0]->isPlaying());
    Opening::KillSequence(true);
    EXPECT_FALSE(LevelAnimation::isLevelLoading);
    for (auto& tile : Finder::allGridPieces)
        EXPECT_EQ(tile->transform().localScale(), Engine::Vec3(1, 1, 0));
    // The flag and the tile scales are checked with no frame in between, but the volume only after
    // one more step of 20 ms.
    Engine::Runtime::Get().Step(0.02f);
    EXPECT_FLOAT_EQ(manager->audioSources[0]->volume, 0.0f);
}

}  // namespace Zentrel
