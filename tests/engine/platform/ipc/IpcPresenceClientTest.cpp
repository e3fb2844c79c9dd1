/*
 * Drives the presence client against a fake desktop client on a Unix socket in a temporary folder.
 * Client and peer share one thread: the client moves only when RunCallbacks is called, the peer
 * only when the test accepts, reads or sends, so PumpUntil alternates the two until a condition
 * holds or time runs out. The tests go from a failed search for a socket, through handshake,
 * activity, reply and ping, to bad input, silence and reconnection. A last test feeds the client
 * pseudo-random frames over many connections.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/platform/ipc/IpcPresenceClient.h"
#include "engine/platform/ipc/IpcTestSupport.h"

namespace Engine {

namespace {

using IpcTest::FakePeer;
using IpcTest::PumpUntil;
using nlohmann::json;
using Result = PresenceClient::Result;
using namespace std::chrono_literals;

class IpcPresenceClientTest : public ::testing::Test {
protected:
    IpcPresenceClient::Options Options() const {
        IpcPresenceClient::Options o;
        o.folders = {folder.path()};
        // Short waits keep the timeout and reconnect tests well inside the 2 and 3 second limits
        // given to PumpUntil.
        o.replyTimeout = 300ms;
        o.firstRetry = 20ms;
        o.longestRetry = 40ms;
        return o;
    }
    std::unique_ptr<IpcPresenceClient> Connect(Result& result) {
        return IpcPresenceClient::Connect(42, Options(), result);
    }
    // The next frame the peer gets from the client, pumping the client meanwhile.
    std::optional<IpcFrameCodec::Message> NextFrame(FakePeer& peer, IpcPresenceClient& client) {
        // Accept returns true at once while a connection is held, so the same condition serves for
        // a first frame and for later ones. The client is stepped only after a check found no
        // whole frame.
        IpcFrameCodec::Message m;
        bool got = PumpUntil([&] { return peer.Accept() && peer.Receive(m); },
                             [&] { client.RunCallbacks(); }, 2s);
        if (!got) return std::nullopt;
        return m;
    }
    // Up to READY: the handshake read and answered.
    void ShakeHands(FakePeer& peer, IpcPresenceClient& client) {
        auto hello = NextFrame(peer, client);
        ASSERT_TRUE(hello);
        ASSERT_EQ(hello->opcode, IpcFrameCodec::Handshake);
        peer.SendReady();
        ASSERT_TRUE(PumpUntil([&] { return client.state() == IpcPresenceClient::State::Ready; },
                              [&] { client.RunCallbacks(); }, 2s));
    }

    // The fixture outlives the locals of a test body, so clients and peers are gone before the
    // folder is removed. Each test gets a fixture, and so a folder, of its own.
    IpcTest::TempFolder folder;
};

TEST_F(IpcPresenceClientTest, WithoutADesktopClientCreationSaysNotRunning) {
    ASSERT_FALSE(folder.path().empty());
    // Starts as the opposite of what is expected, so that Connect has to write the value itself;
    // it is reset before each further attempt.
    Result result = Result::Ok;
    EXPECT_EQ(Connect(result), nullptr) << "an empty folder";
    EXPECT_EQ(result, Result::NotRunning);

    std::ofstream(folder.path() / "discord-ipc-0") << "not a socket";
    result = Result::Ok;
    EXPECT_EQ(Connect(result), nullptr) << "a plain file of that name";
    EXPECT_EQ(result, Result::NotRunning);

    { FakePeer gone(folder.path(), 1); }  // leaves no listener; a stale file is what a crash leaves
    // bind creates the socket file and close leaves it there. Without a listen in between, a
    // connect to it is refused. The plain file from the step before is still in the folder too.
    int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (folder.path() / "discord-ipc-2").c_str(),
                 sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);
    result = Result::Ok;
    EXPECT_EQ(Connect(result), nullptr) << "a socket file nobody listens on";
    EXPECT_EQ(result, Result::NotRunning);
}

TEST_F(IpcPresenceClientTest, ShakesHandsThenSetsTheActivityAndHearsTheAnswer) {
    FakePeer peer(folder.path(), 3);  // any of the ten names will do
    Result result = Result::NotRunning;
    // The peer first accepts inside NextFrame, so Connect succeeds while the connection still
    // waits in the listen queue, before any handshake is answered.
    auto client = Connect(result);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(result, Result::Ok);

    auto hello = NextFrame(peer, *client);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->opcode, IpcFrameCodec::Handshake);
    EXPECT_EQ(json::parse(hello->body), (json{{"v", 1}, {"client_id", "42"}}));

    // Before READY nothing else goes out.
    std::vector<Result> answers;
    client->UpdateActivity({"Level 07", "logo"}, [&](Result r) { answers.push_back(r); });
    IpcFrameCodec::Message early;
    // The status was handed over before READY, so it has to be held back and not dropped: it is
    // the first frame expected once SendReady has gone out.
    for (int i = 0; i < 5; ++i) client->RunCallbacks();
    EXPECT_FALSE(peer.Receive(early));

    peer.SendReady();
    auto command = NextFrame(peer, *client);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->opcode, IpcFrameCodec::Frame);
    json j = json::parse(command->body);
    EXPECT_EQ(j["cmd"], "SET_ACTIVITY");
    // The client runs inside the test program, so the pid it reports is the test's own.
    EXPECT_EQ(j["args"]["pid"], ::getpid());
    EXPECT_EQ(j["args"]["activity"],
              (json{{"state", "Level 07"}, {"assets", {{"large_image", "logo"}}}}))
        << "only the state and the large image";
    ASSERT_TRUE(j["nonce"].is_string());
    const std::string nonce = j["nonce"];
    // Sending the command does not complete it. The callback fires only after the peer's reply,
    // which below carries the same nonce back.
    EXPECT_TRUE(answers.empty());

    peer.Send(IpcFrameCodec::Frame, {{"cmd", "SET_ACTIVITY"},
                                     {"evt", nullptr},
                                     {"nonce", nonce},
                                     {"data", {{"state", "Level 07"}}}});
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }, [&] { client->RunCallbacks(); }, 2s));
    EXPECT_EQ(answers, std::vector<Result>{Result::Ok});

    // The same status again is not sent; a new one is, with a nonce of its own.
    client->UpdateActivity({"Level 07", "logo"}, [&](Result r) { answers.push_back(r); });
    client->RunCallbacks();
    // The repeated status still gets its callback, though nothing reaches the peer for it.
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(peer.Receive(early));
    client->UpdateActivity({"Level 08", "logo"}, nullptr);
    auto next = NextFrame(peer, *client);
    ASSERT_TRUE(next);
    json n = json::parse(next->body);
    EXPECT_EQ(n["args"]["activity"]["state"], "Level 08");
    EXPECT_NE(n["nonce"], nonce);

    // A ping is answered with the same body.
    peer.Send(IpcFrameCodec::Ping, {{"n", 7}});
    // The Level 08 command was never replied to, so this ping is answered while a command is still
    // outstanding.
    auto pong = NextFrame(peer, *client);
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, IpcFrameCodec::Pong);
    EXPECT_EQ(json::parse(pong->body), (json{{"n", 7}}));

    // Disposal says goodbye.
    client.reset();
    IpcFrameCodec::Message bye;
    // The client no longer exists, so there is nothing to step; what it wrote before closing can
    // still be read from the socket.
    ASSERT_TRUE(PumpUntil([&] { return peer.Receive(bye); }, [] {}, 2s));
    EXPECT_EQ(bye.opcode, IpcFrameCodec::Close);
    EXPECT_TRUE(PumpUntil(
        [&] {
            // The result is ignored because the wait is for the hang-up, which Receive notes in
            // closed when recv returns 0.
            peer.Receive(bye);
            return peer.closed;
        },
        [] {}, 2s));
}

TEST_F(IpcPresenceClientTest, APeerTalkingNonsenseIsHungUpOnAndTheClientComesBack) {
    struct Case {
        const char* name;
        bool afterReady;
        std::string bytes;
    };
    // The strings written byte by byte give their length because they hold zeros. The second is a
    // header alone: 00 00 00 10 is 0x10000000, a body of 268435456 bytes that is never sent.
    const Case cases[] = {
        {"an unknown opcode", true, std::string("\x09\x00\x00\x00\x02\x00\x00\x00{}", 10)},
        {"a length past the limit", true, std::string("\x01\x00\x00\x00\x00\x00\x00\x10", 8)},
        {"a body that is not JSON", true, IpcFrameCodec::Encode(IpcFrameCodec::Frame, "{\"evt\":")},
        {"a body that is not UTF-8", true,
         IpcFrameCodec::Encode(IpcFrameCodec::Frame, "{\"evt\":\"\xff\xfe\"}")},
        {"a JSON array", true, IpcFrameCodec::Encode(IpcFrameCodec::Frame, "[1,2]")},
        {"a handshake from the peer", true,
         IpcFrameCodec::Encode(IpcFrameCodec::Handshake, "{\"v\":1}")},
        {"a close frame", true,
         IpcFrameCodec::Encode(IpcFrameCodec::Close, "{\"code\":4000,\"message\":\"bad id\"}")},
        {"an error instead of READY", false,
         IpcFrameCodec::Encode(
             IpcFrameCodec::Frame,
             "{\"cmd\":\"DISPATCH\",\"evt\":\"ERROR\",\"data\":{\"code\":4000}}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePeer peer(folder.path());
        Result result;
        auto client = Connect(result);
        ASSERT_NE(client, nullptr);
        client->UpdateActivity({"Level 12", "logo"}, nullptr);
        if (c.afterReady) {
            ShakeHands(peer, *client);
            // The status set before the handshake goes out as soon as the client is ready. Taking
            // it off the stream here keeps it from being mistaken for the one expected after the
            // reconnect.
            auto first = NextFrame(peer, *client);
            ASSERT_TRUE(first);
        } else {
            ASSERT_TRUE(NextFrame(peer, *client));
        }
        peer.SendRaw(c.bytes);
        IpcFrameCodec::Message m;
        ASSERT_TRUE(PumpUntil(
            [&] {
                peer.Receive(m);
                return peer.closed;
            },
            [&] { client->RunCallbacks(); }, 2s));
        // No RunCallbacks comes between the check that saw the hang-up and this line, so the
        // client cannot have started to reconnect yet.
        EXPECT_EQ(client->state(), IpcPresenceClient::State::Disconnected);

        // A little later the client is back, and shows the status again.
        peer.Hangup();
        // The peer never resets this flag itself. Hangup has to come before ShakeHands too, as
        // Accept would otherwise keep reporting the old connection and never take the new one.
        peer.closed = false;
        ShakeHands(peer, *client);
        // In the last case the first connection never reached Ready, and it is expected to count
        // all the same.
        EXPECT_EQ(client->connections(), 2);
        auto again = NextFrame(peer, *client);
        ASSERT_TRUE(again);
        // UpdateActivity was not called again: the client kept the status and sent it by itself.
        EXPECT_EQ(json::parse(again->body)["args"]["activity"]["state"], "Level 12");
    }
}

TEST_F(IpcPresenceClientTest, APeerThatStopsAnsweringIsLeftAfterTheReplyTimeout) {
    FakePeer peer(folder.path());
    Result result;
    auto client = Connect(result);
    ASSERT_NE(client, nullptr);
    // Silent from the handshake on.
    std::vector<Result> answers;
    client->UpdateActivity({"Level 01", ""}, [&](Result r) { answers.push_back(r); });
    ASSERT_TRUE(PumpUntil([&] { return client->state() == IpcPresenceClient::State::Disconnected; },
                          [&] {
                              // Accepts but never reads or replies, so the client has a live
                              // connection with nobody answering.
                              peer.Accept();
                              client->RunCallbacks();
                          },
                          3s));
    // The waiting callback is not lost with the connection: it is called exactly once, with
    // NotConnected.
    EXPECT_EQ(answers, std::vector<Result>{Result::NotConnected});
    EXPECT_EQ(client->RunCallbacks(), Result::NotConnected);

    // READY, then no answer to the command.
    peer.Hangup();
    ShakeHands(peer, *client);
    // Level 01 comes again on the new connection, although its callback was already told
    // NotConnected. This time the command is what stays unanswered, not the handshake.
    auto command = NextFrame(peer, *client);
    ASSERT_TRUE(command);
    EXPECT_FALSE(json::parse(command->body)["args"]["activity"].contains("assets"))
        << "no large image, no assets";
    ASSERT_TRUE(PumpUntil([&] { return client->state() == IpcPresenceClient::State::Disconnected; },
                          [&] { client->RunCallbacks(); }, 3s));
}

}  // namespace

}  // namespace Engine

namespace Engine {

namespace {

// Whatever a peer sends, the client neither breaks nor stalls: random frames, half valid, half
// noise, each on a fresh connection.
TEST(IpcPresenceClientFuzzTest, RandomInputNeverBreaksTheClient) {
    IpcTest::TempFolder folder;
    IpcTest::FakePeer peer(folder.path());
    IpcPresenceClient::Options o;
    o.folders = {folder.path()};
    // Each of the 60 rounds needs a new connection, so the retry delay is kept to a millisecond.
    o.firstRetry = std::chrono::milliseconds(1);
    o.longestRetry = std::chrono::milliseconds(1);
    o.replyTimeout = std::chrono::milliseconds(200);
    PresenceClient::Result result;
    auto client = IpcPresenceClient::Connect(7, o, result);
    ASSERT_NE(client, nullptr);
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same frames on every
    // run, so a failing round can be repeated by its number.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(IpcTest::PumpUntil([&] { return peer.Accept(); },
                                       [&] { client->RunCallbacks(); }, std::chrono::seconds(2)));
        peer.SendReady();
        std::string bytes;
        // One to four frames: the first draw is 87628868, which leaves 0 modulo 4, so round 0
        // sends one.
        const int frames = 1 + next() % 4;
        for (int f = 0; f < frames; ++f) {
            std::string body;
            const int length = next() % 40;
            for (int i = 0; i < length; ++i) body.push_back(static_cast<char>(next() >> 24));
            if (next() % 2)
                body = "{\"evt\":\"" + std::to_string(next() % 3) + "\",\"nonce\":\"1\"}";
            // Opcodes run from 0 to 5, and 5 is one the codec refuses.
            bytes += IpcFrameCodec::Encode(next() % 6, body);
        }
        // The new size runs from 0 to the full length, so a cut can drop everything, nothing, or
        // end within a header or a body.
        if (next() % 3 == 0) bytes.resize(next() % (bytes.size() + 1));  // cut short
        peer.SendRaw(bytes);
        client->UpdateActivity({"Level " + std::to_string(round), "x"}, nullptr);
        for (int i = 0; i < 5; ++i) client->RunCallbacks();
        peer.Hangup();
    }
    client->RunCallbacks();
    // Connect made the first connection, so a count of 2 already shows that the client came back
    // after a hang-up.
    EXPECT_GE(client->connections(), 2);
}

}  // namespace

}  // namespace Engine
