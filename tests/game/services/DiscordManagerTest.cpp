/*
 * Runs the presence manager against a client the tests control and watches what it creates and
 * sends. The manager acts once in 20 frames: it makes a client if it has none, runs the callbacks
 * and, when they succeed, sends the status text for the current level. Clients come from a static
 * factory, which the fixture sets before the manager is added and clears afterwards. Two further
 * tests load the settings file and show the splash to an arRPC peer; the latter is skipped where
 * arRPC is not available.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ipc/IpcTestSupport.h"
#include "game/flow/LevelManager.h"
#include "game/scene/SplashScene.h"
#include "game/services/DiscordManager.h"
#include "game/services/SaveManager.h"

namespace Zentrel {

namespace {

using Engine::PresenceClient;
using Result = PresenceClient::Result;

// A presence service the test controls, and what the manager did with it.
struct FakeService {
    bool available = false;
    Result runResult = Result::Ok;
    int creates = 0;
    int64_t clientId = 0;
    int runs = 0;
    bool disposed = false;
    std::vector<PresenceClient::Activity> updates;
};

// Records calls in the fixture's service, because the manager owns the client and destroys it. The
// service outlives the client: TearDown resets the runtime before the fixture's members go, so the
// destructor can still write to disposed.
class FakeClient : public PresenceClient {
public:
    explicit FakeClient(FakeService& s) : s_(s) {}
    ~FakeClient() override { s_.disposed = true; }
    Result RunCallbacks() override {
        ++s_.runs;
        return s_.runResult;
    }
    void UpdateActivity(const Activity& a, Callback) override { s_.updates.push_back(a); }

private:
    FakeService& s_;
};

class DiscordManagerTest : public ::testing::Test {
protected:
    // The factory must be in place before frames run, since the manager creates its client on
    // frame 20. levelIndex is static and would otherwise carry over from another test.
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        LevelManager::levelIndex = 0;
        PresenceClient::SetFactory(
            [this](int64_t id, Result& r) -> std::unique_ptr<PresenceClient> {
                ++service.creates;
                service.clientId = id;
                r = service.available ? Result::Ok : Result::NotRunning;
                return service.available ? std::make_unique<FakeClient>(service) : nullptr;
            });
        Engine::GameObject& object = Engine::Runtime::scene().CreateGameObject("DiscordManager");
        manager = &object.AddComponent<DiscordManager>();
        manager->Apply({1234, "zentrel_logo"});
    }
    void TearDown() override {
        // Comes first, so that the manager is gone before its factory is cleared. The factory
        // holds this fixture's address and must not outlive it.
        Engine::Runtime::Get().Reset();
        PresenceClient::SetFactory(nullptr);
        LevelManager::levelIndex = 0;
        SaveManager::demoBuild = false;
    }
    // Steps to the end of the given frame, at 60 frames a second.
    void StepTo(uint64_t frame) {
        while (Engine::Time::frameCount() < frame) Engine::Runtime::Get().Step(1.0f / 60.0f);
    }

    FakeService service;
    DiscordManager* manager = nullptr;
};

// Attempts fall on frames 20, 40 and 60. The first two find no service and set hasErrored; the
// third succeeds, clears it, and in the same frame runs the callbacks and sends the first update.
TEST_F(DiscordManagerTest, CreationIsTriedEveryTwentiethFrameUntilItWorksAndThenNeverAgain) {
    StepTo(19);
    EXPECT_EQ(service.creates, 0);
    StepTo(20);
    EXPECT_EQ(service.creates, 1);
    EXPECT_TRUE(manager->hasErrored);
    EXPECT_FALSE(manager->hasStarted);
    StepTo(39);
    EXPECT_EQ(service.creates, 1) << "the retry comes 20 frames later";
    StepTo(40);
    EXPECT_EQ(service.creates, 2);

    service.available = true;
    StepTo(60);
    EXPECT_EQ(service.creates, 3);
    EXPECT_EQ(service.clientId, 1234);
    EXPECT_TRUE(manager->hasStarted);
    EXPECT_FALSE(manager->hasErrored);
    ASSERT_EQ(service.updates.size(), 1u);
    EXPECT_EQ(service.updates[0].state, "Opening");
    EXPECT_EQ(service.updates[0].largeImage, "zentrel_logo");
    EXPECT_EQ(service.runs, 1) << "callbacks run before the update";

    StepTo(200);
    EXPECT_EQ(service.creates, 3);
    // Frames 60, 80 and so on to 200 make (200 - 60) / 20 + 1 = 8 updates.
    EXPECT_EQ(service.updates.size(), 8u) << "one update every 20 frames";
}

TEST_F(DiscordManagerTest, TheStatusFollowsTheLevelWithinTwentyFrames) {
    service.available = true;
    StepTo(20);
    LevelManager::levelIndex = 7;
    StepTo(39);
    EXPECT_EQ(service.updates.back().state, "Opening");
    StepTo(40);
    EXPECT_EQ(service.updates.back().state, "Level 07");
    EXPECT_EQ(manager->stateText, "Level 07");

    SaveManager::demoBuild = true;
    LevelManager::levelIndex = 3;
    StepTo(60);
    EXPECT_EQ(service.updates.back().state, "Demo 03");
    EXPECT_EQ(manager->levelString, "Demo");

    // With the connection down the status is not sent, and the next try comes 20 frames on.
    service.runResult = Result::NotConnected;
    SaveManager::demoBuild = false;
    LevelManager::levelIndex = 90;
    StepTo(80);
    // Updates went out on frames 20, 40 and 60; on frame 80 the callbacks failed, so there is no
    // fourth.
    EXPECT_EQ(service.updates.size(), 3u);
    EXPECT_TRUE(manager->hasErrored);
    service.runResult = Result::Ok;
    StepTo(100);
    EXPECT_EQ(service.updates.back().state, "Level 90");
    EXPECT_FALSE(manager->hasErrored);
}

// Level 0 reads as Opening whether the prefix is Level or Demo. Other levels are padded to two
// digits, 7 to 07, and 100 keeps its three.
TEST_F(DiscordManagerTest, StateTexts) {
    struct Case {
        const char* levelString;
        int level;
        const char* text;
    } cases[] = {{"Level", 0, "Opening"},    {"Level", 1, "Level 01"}, {"Level", 7, "Level 07"},
                 {"Level", 90, "Level 90"},  {"Demo", 3, "Demo 03"},   {"Demo", 0, "Opening"},
                 {"Level", 100, "Level 100"}};
    for (const Case& c : cases)
        EXPECT_EQ(DiscordManager::StateText(c.levelString, c.level), c.text)
            << c.levelString << " " << c.level;
}

TEST_F(DiscordManagerTest, SurvivesSceneLoadsAndDisposesOfTheClientWhenDestroyed) {
    service.available = true;
    Engine::SceneManager::Register(1, "Other", [](Engine::Scene&) {});
    StepTo(20);
    ASSERT_TRUE(manager->hasStarted);
    // The object must outlive the scene it was created in; here it is the reset of the whole
    // runtime that destroys it and, with it, the client.
    Engine::SceneManager::LoadSceneNow(1);
    ASSERT_NE(Engine::Runtime::scene().Find("DiscordManager"), nullptr);
    EXPECT_FALSE(service.disposed);
    Engine::Runtime::Get().Reset();
    EXPECT_TRUE(service.disposed);
}

TEST(DiscordManagerSettingsTest, TheShippedValuesLoadAndABrokenFileIsNamed) {
    DiscordManager::Settings s =
        DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile());
    EXPECT_GT(s.clientID, 0);
    EXPECT_FALSE(s.largeImage.empty());

    IpcTest::TempFolder folder;
    // In turn: an id given as text, a missing image, a number far beyond 64 bits, 2 to the power
    // 63, which is one more than int64_t holds, an id of 0, and text that is not JSON.
    for (const char* text : {"{\"clientID\": \"12\", \"largeImage\": \"x\"}", "{\"clientID\": 1}",
                             "{\"clientID\": 1e40, \"largeImage\": \"x\"}",
                             "{\"clientID\": 9223372036854775808, \"largeImage\": \"x\"}",
                             "{\"clientID\": 0, \"largeImage\": \"x\"}", "not json"}) {
        const auto file = folder.path() / "presence.json";
        std::ofstream(file) << text;
        try {
            DiscordManager::Settings::Load(file);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

// The splash against arRPC: before any level the desktop client shows "Opening".
TEST(DiscordManagerArrpcTest, TheSplashShowsOpening) {
    std::string why;
    const auto install = IpcTest::ArrpcPeer::Install(why);
    if (install.empty()) GTEST_SKIP() << "arRPC is not available, so not tested: " << why;
    IpcTest::TempFolder runtime("zentrel-xdg");
    IpcTest::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().string());
    IpcTest::ArrpcPeer peer(install, runtime.path());
    ASSERT_TRUE(peer.Start());

    Engine::Runtime::Get().Reset();
    LevelManager::levelIndex = 0;
    Engine::InputSystem input;
    // The scene builder captures input and settings by reference, so both must live for as long as
    // the splash can be built and run.
    const auto settings = DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile());
    Engine::SceneManager::Register(SplashScene::kSceneIndex, "Splash", [&](Engine::Scene& s) {
        SplashScene::Build(s, input, &settings);
    });
    Engine::SceneManager::Register(1, "Game", [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneNow(SplashScene::kSceneIndex);
    EXPECT_TRUE(IpcTest::PumpUntil([&] { return peer.Relayed("Opening"); },
                                   [] { Engine::Runtime::Get().Step(1.0f / 60.0f); },
                                   std::chrono::seconds(5)));
    // 200 frames at 1/60 s are about 3.3 s of game time; left alone, the splash asks for the game
    // scene only after 8.75 s.
    EXPECT_LT(Engine::Time::frameCount(), 200u) << "shown long before the splash ends";
    Engine::Runtime::Get().Reset();
}

}  // namespace

}  // namespace Zentrel
