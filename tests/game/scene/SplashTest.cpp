#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/scene/HalvekOpening.h"
#include "game/scene/SplashScene.h"
#include "game/services/SaveManager.h"

#include "TestFolder.h"

namespace Zentrel {

TEST(SplashTest, TheGameSceneIsRequestedAfterEightAndThreeQuarterSeconds) {
    Engine::Runtime::Get().Reset();
    Engine::InputSystem input;
    int gameLoads = 0;
    Engine::SceneManager::Register(SplashScene::kSceneIndex, "Splash",
                                   [&input](Engine::Scene& s) { SplashScene::Build(s, input); });
    Engine::SceneManager::Register(HalvekOpening::kGameScene, "Game",
                                   [&gameLoads](Engine::Scene&) { ++gameLoads; });
    Engine::SceneManager::LoadSceneNow(SplashScene::kSceneIndex);
    auto* opening = Engine::Runtime::scene().FindObjectOfType<HalvekOpening>();
    ASSERT_NE(opening, nullptr);
    Engine::Transform& logo = opening->logo->transform();

    constexpr float kFrame = 1.0f / 100.0f;
    float requested = -1, angleAtFade = -1;
    while (Engine::Time::time() < 10.0f && requested < 0) {
        Engine::Runtime::Get().Step(kFrame);
        if (angleAtFade < 0 && Engine::Time::time() >= 8.0f - 1e-4f)
            angleAtFade = logo.localEulerAngles().z;
        if (Engine::SceneManager::HasPendingLoad()) requested = Engine::Time::time();
    }
    // Requested at 8.75 s after the first frame, which took one frame.
    EXPECT_NEAR(requested, 8.75f + kFrame, 1.5f * kFrame);
    // Spinning since 3.5 s at a turn every 4 s: one and an eighth turns by 8.0 s.
    EXPECT_NEAR(std::fmod(angleAtFade, 360.0f), 45.0f, 1.5f);
    EXPECT_NEAR(angleAtFade, 405.0f, 1.5f);
    EXPECT_NEAR(opening->logo->sizeDelta.x, 360.0f, 0.5f);
    EXPECT_NEAR(opening->logo->anchoredPosition.y, 92.0f, 0.5f);
    Engine::Application::vSyncCount = 0;
    Engine::Runtime::Get().Step(kFrame);  // the load
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(Engine::Application::vSyncCount, 1);  // paced by the display again
    EXPECT_EQ(Engine::Application::targetFrameRate, -1);
    EXPECT_NE(Engine::Runtime::scene().Find("Persistent"), nullptr);
    Engine::Runtime::Get().Reset();
}

// The first start shows the splash whole: a key changes nothing. It is remembered in the save,
// and from then on a key goes straight to the fade, so the game scene comes 0.75 s after the
// key, at any frame rate.
TEST(SplashTest, FromTheSecondStartAnyKeySkipsToTheFade) {
    const std::filesystem::path dir = Testing::MakeTestFolder("zentrel-splash");
    Engine::PreferencesStore store;
    store.Open(dir);
    SaveManager::Init(store);
    // The time the game scene is requested when a key goes down at `pressAt`.
    auto requestedAt = [](float frame, float pressAt) {
        Engine::Runtime::Get().Reset();
        Engine::InputSystem input;
        Engine::SceneManager::Register(
            SplashScene::kSceneIndex, "Splash",
            [&input](Engine::Scene& s) { SplashScene::Build(s, input); });
        Engine::SceneManager::Register(HalvekOpening::kGameScene, "Game", [](Engine::Scene&) {});
        Engine::SceneManager::LoadSceneNow(SplashScene::kSceneIndex);
        bool pressed = false;
        float requested = -1;
        while (Engine::Time::time() < 12.0f && requested < 0) {
            if (!pressed && Engine::Time::time() >= pressAt) {
                input.QueueEvent(Engine::InputEvent::KeyDown(Engine::Key::Space));
                input.QueueEvent(Engine::InputEvent::KeyUp(Engine::Key::Space));
                pressed = true;
            }
            Engine::Runtime::Get().Step(frame);
            if (Engine::SceneManager::HasPendingLoad()) requested = Engine::Time::time();
        }
        Engine::Runtime::Get().Reset();
        return requested;
    };
    EXPECT_FALSE(SaveManager::GetSplashSeen());
    EXPECT_NEAR(requestedAt(1.0f / 60, 3.0f), 8.75f, 2.5f / 60);
    EXPECT_TRUE(SaveManager::GetSplashSeen());
    for (float frame : {1.0f / 30, 1.0f / 144}) {
        SCOPED_TRACE(frame);
        EXPECT_NEAR(requestedAt(frame, 3.0f), 3.0f + 0.75f, 3 * frame);
        // A key during the fade changes nothing.
        EXPECT_NEAR(requestedAt(frame, 8.2f), 8.75f, 3 * frame);
    }
    SaveManager::Detach();
    std::filesystem::remove_all(dir);
}

}  // namespace Zentrel
