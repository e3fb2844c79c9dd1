/*
 * Plays a level while a local arRPC process takes the desktop client's part, and checks which
 * level it is told about. One test steps the engine frame by frame, the other goes through the
 * play command. The fixture points XDG_RUNTIME_DIR at a temporary folder before it starts the peer
 * on that same folder, so both sides meet there and not in the user's own session. Without an
 * arRPC install the tests are skipped, not failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ipc/IpcTestSupport.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/flow/LevelManager.h"
#include "game/services/DiscordManager.h"
#include "game/services/SaveManager.h"
#include "headless/HeadlessGame.h"

namespace Zentrel {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The game against arRPC, as a player with the desktop client open would have it.
class PresenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        install = IpcTest::ArrpcPeer::Install(why);
        if (install.empty()) GTEST_SKIP() << "arRPC is not available, so not tested: " << why;
        env = std::make_unique<IpcTest::ScopedEnv>("XDG_RUNTIME_DIR", runtime.path().string());
        peer = std::make_unique<IpcTest::ArrpcPeer>(install, runtime.path());
        ASSERT_TRUE(peer->Start()) << "arRPC did not start";
    }

    int RunPlay(const std::vector<std::string>& args, std::string& out) {
        std::string error;
        auto cl = App::CommandLine::Parse(args, error);
        EXPECT_TRUE(cl) << error;
        // EXPECT_TRUE records the failure but does not return, so this line keeps the empty result
        // from being dereferenced below.
        if (!cl) return -1;
        std::ostringstream o, e;
        int status = App::PlayCommand::Run(*cl, o, e);
        out = o.str();
        return status;
    }

    std::filesystem::path install;
    // Members are destroyed in reverse order: the peer goes first, then the environment variable,
    // and only then the folders both of them use.
    IpcTest::TempFolder runtime{"zentrel-xdg"};
    IpcTest::TempFolder data{"zentrel-data"};
    std::unique_ptr<IpcTest::ScopedEnv> env;
    std::unique_ptr<IpcTest::ArrpcPeer> peer;
};

TEST_F(PresenceTest, PlayingLevelSevenShowsItWithinASecondAndSolvingItShowsLevelEight) {
    {
        // The block ends the store's life before the game below opens the same folder.
        Engine::PreferencesStore store;
        store.Open(data.path());
        SaveManager::Init(store);
        SaveManager::SetCurrentLevel(7);
        SaveManager::Detach();
    }
    App::HeadlessGame game(GameContent::Shipped(), data.path(), std::nullopt);
    ASSERT_EQ(LevelManager::levelIndex, 7);
    Engine::Runtime::scene()
        .CreateGameObject("DiscordManager")
        .AddComponent<DiscordManager>()
        .Apply(DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile()));
    // Frames at a player's pace, in real time.
    auto next = Clock::now();
    bool paced = true;
    Engine::Runtime::Get().AddFrameStartListener([&next, &paced] {
        // The deadline moves on from the last deadline, not from now, so a slow frame is made up
        // by shorter sleeps in the next ones.
        next += 16667us;
        if (paced) std::this_thread::sleep_until(next);
    });
    const auto start = Clock::now();
    // The wait allows 5 s although the limit is 1 s, so a late message fails as late and not as
    // missing.
    ASSERT_TRUE(IpcTest::PumpUntil([&] { return peer->Relayed("Level 07"); },
                                   [&] { Engine::Runtime::Get().Step(App::HeadlessGame::kFrame); },
                                   5s));
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(peer->activities.back()["assets"]["large_image"], "zentrel_logo");

    paced = false;  // the solution and the level change as fast as they go
    for (char move : {'D', 'R', 'D'}) {
        game.Move(move);
        game.Settle();
    }
    ASSERT_EQ(LevelManager::levelIndex, 8);
    EXPECT_TRUE(IpcTest::PumpUntil([&] { return peer->Relayed("Level 08"); },
                                   [&] { Engine::Runtime::Get().Step(App::HeadlessGame::kFrame); },
                                   2s));
}

TEST_F(PresenceTest, PlayWithPresenceShowsTheLevelAndRunsTheSameWithoutADesktopClient) {
    std::string withPeer;
    ASSERT_EQ(RunPlay({"play", "--level", "7", "--presence", "--inputs", "wait:0.7"}, withPeer), 0);
    // The command has already returned, so there is no game left to step: the condition polls the
    // peer itself and the step does nothing.
    EXPECT_TRUE(IpcTest::PumpUntil(
        [&] {
            peer->Poll();
            return !peer->states.empty();
        },
        [] {}, 2s));
    ASSERT_FALSE(peer->states.empty());
    EXPECT_EQ(peer->states.front(), "Level 07");

    // No desktop client at all: the same game, the same answer.
    peer->Stop();
    IpcTest::TempFolder empty("zentrel-xdg");
    // Declared after the folder, so the variable is put back before the folder it names is
    // removed.
    IpcTest::ScopedEnv none("XDG_RUNTIME_DIR", empty.path().string());
    std::string alone, without;
    ASSERT_EQ(RunPlay({"play", "--level", "7", "--presence", "--inputs", "down,wait:0.4"}, alone),
              0);
    ASSERT_EQ(RunPlay({"play", "--level", "7", "--inputs", "down,wait:0.4"}, without), 0);
    EXPECT_EQ(alone, without);
}

}  // namespace

}  // namespace Zentrel
