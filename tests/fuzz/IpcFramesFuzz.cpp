// What the presence client reads from the desktop chat client's socket: the frames cut by
// IpcFrameCodec and handled by IpcPresenceClient. The input is the byte stream a peer sends on a
// fresh connection (the first byte says in what sizes it arrives). The codec hands out exactly
// the frames the stream holds; the client never breaks, runs each completion callback at most
// once, and hangs up on a stream that holds a header it cannot read.

#include "engine/platform/ipc/IpcPresenceClient.h"
#include "engine/platform/ipc/IpcTestSupport.h"
#include "fuzz/FuzzCheck.h"

using Engine::IpcFrameCodec;
using Engine::IpcPresenceClient;
using Engine::PresenceClient;

namespace {

constexpr std::size_t kMaxFrame = 4096;

// Cuts the stream as the client's reader does; false when a header is invalid.
bool CheckCodec(const std::string& stream, std::size_t chunk) {
    IpcFrameCodec codec(kMaxFrame);
    std::string frames;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        codec.Append(stream.data() + at, std::min(chunk, stream.size() - at));
        IpcFrameCodec::Message m;
        for (;;) {
            const IpcFrameCodec::Status status = codec.Next(m);
            if (status == IpcFrameCodec::Status::Invalid) return false;
            if (status == IpcFrameCodec::Status::NeedMore) break;
            FUZZ_CHECK(m.body.size() <= kMaxFrame, "a frame past the limit was handed out");
            frames += IpcFrameCodec::Encode(m.opcode, m.body);
        }
    }
    FUZZ_CHECK(frames.size() + codec.buffered() == stream.size(),
               "the codec lost or made up bytes");
    FUZZ_CHECK(stream.compare(0, frames.size(), frames) == 0,
               "the frames handed out are not the stream's");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 16 == 0 ? size : data[0] % 16;
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool readable = CheckCodec(stream, chunk);

    static IpcTest::TempFolder folder("zentrel-fuzz-ipc");
    static IpcTest::FakePeer peer(folder.path());
    IpcPresenceClient::Options options;
    options.folders = {folder.path()};
    options.maxFrameSize = kMaxFrame;
    options.firstRetry = std::chrono::hours(1);  // no second connection within one input
    options.longestRetry = std::chrono::hours(1);
    PresenceClient::Result result;
    std::unique_ptr<IpcPresenceClient> client = IpcPresenceClient::Connect(7, options, result);
    FUZZ_CHECK(client != nullptr, "the client did not reach the fake peer");
    FUZZ_CHECK(peer.Accept(), "the fake peer took no connection");

    int calls[2] = {0, 0};
    client->UpdateActivity({"Level 01", "logo"}, [&calls](PresenceClient::Result) { ++calls[0]; });
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        peer.SendRaw(stream.substr(at, chunk));
        client->RunCallbacks();
        if (at == 0)
            client->UpdateActivity({"Level 02", "logo"},
                                   [&calls](PresenceClient::Result) { ++calls[1]; });
    }
    for (int i = 0; i < 3; ++i) client->RunCallbacks();
    FUZZ_CHECK(calls[0] <= 1 && calls[1] <= 1, "a completion callback ran twice");
    if (!readable)
        FUZZ_CHECK(client->state() == IpcPresenceClient::State::Disconnected,
                   "the client stayed on a stream with a bad header");
    client.reset();  // says goodbye; the callbacks still waiting are dropped unrun
    FUZZ_CHECK(calls[0] <= 1 && calls[1] <= 1, "a completion callback ran twice");
    // What the client sent is the peer's to drain before the next connection.
    IpcFrameCodec::Message m;
    while (peer.Receive(m)) {
    }
    peer.Hangup();
    return 0;
}
