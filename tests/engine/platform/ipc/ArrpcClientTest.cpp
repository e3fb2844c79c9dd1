#include <gtest/gtest.h>

#include "engine/platform/ipc/IpcPresenceClient.h"
#include "engine/platform/ipc/IpcTestSupport.h"

namespace Engine {

namespace {

using IpcTest::PumpUntil;
using namespace std::chrono_literals;

// The client against arRPC, a real implementation of the desktop client's side, found the way a
// player's machine would be searched: through $XDG_RUNTIME_DIR.
class ArrpcClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        install = IpcTest::ArrpcPeer::Install(why);
        if (install.empty()) GTEST_SKIP() << "arRPC is not available, so not tested: " << why;
        env = std::make_unique<IpcTest::ScopedEnv>("XDG_RUNTIME_DIR", runtime.path().string());
        peer = std::make_unique<IpcTest::ArrpcPeer>(install, runtime.path());
        ASSERT_TRUE(peer->Start()) << "arRPC did not start";
    }

    std::filesystem::path install;
    IpcTest::TempFolder runtime{"zentrel-xdg"};
    std::unique_ptr<IpcTest::ScopedEnv> env;
    std::unique_ptr<IpcTest::ArrpcPeer> peer;
};

TEST_F(ArrpcClientTest, TheActivityIsRelayedAndComesBackAfterThePeerRestarts) {
    IpcPresenceClient::Options options;
    options.firstRetry = 50ms;
    options.longestRetry = 200ms;
    PresenceClient::Result result;
    auto client = IpcPresenceClient::Connect(1187563209148826634, options, result);
    ASSERT_NE(client, nullptr);
    client->UpdateActivity({"Level 07", "zentrel_logo"}, nullptr);
    auto pump = [&] { client->RunCallbacks(); };
    ASSERT_TRUE(PumpUntil([&] { return peer->Relayed("Level 07"); }, pump, 5s));
    const auto& relayed = peer->activities.back();
    EXPECT_EQ(relayed["assets"]["large_image"], "zentrel_logo");
    EXPECT_EQ(relayed["application_id"], "1187563209148826634");

    client->UpdateActivity({"Level 08", "zentrel_logo"}, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return peer->Relayed("Level 08"); }, pump, 5s));

    // The desktop client quits: the connection is noticed as gone.
    peer->Stop();
    ASSERT_TRUE(PumpUntil([&] { return client->state() == IpcPresenceClient::State::Disconnected; },
                          pump, 5s));
    // It comes back: the client finds it again and shows the last status.
    ASSERT_TRUE(peer->Start());
    ASSERT_TRUE(PumpUntil([&] { return peer->Relayed("Level 08"); }, pump, 10s));
    EXPECT_EQ(client->connections(), 2);

    // Disposal clears the status.
    client.reset();
    EXPECT_TRUE(PumpUntil([&] { return peer->Relayed(""); }, [] {}, 5s));
}

}  // namespace

}  // namespace Engine
