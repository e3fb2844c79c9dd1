#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ipc/IpcFrameCodec.h"
#include "engine/platform/ipc/IpcSocket.h"
#include "engine/presence/PresenceClient.h"

namespace Engine {

// The presence client of the desktop chat client's local IPC. The desktop client listens on a Unix
// socket named discord-ipc-0 to discord-ipc-9 in $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp). We
// connect, shake hands (opcode 0, {"v":1,"client_id":"..."}), wait for its READY and then send
// SET_ACTIVITY commands (opcode 1), each with our pid and a nonce that its answer carries back.
// Its pings get a pong; on disposal we say goodbye with a close frame.
//
// Nothing here ever waits: the socket is non-blocking and all input and output happens inside
// RunCallbacks, a bounded amount each time. A peer that sends something we cannot read (a bad
// header, a frame past the size limit, a body that is not a JSON object) is hung up on; so is one
// that stops answering. After a lost connection the client tries again by itself, waiting longer
// after each failure, and shows the last activity again once it is back.
class IpcPresenceClient : public PresenceClient {
public:
    struct Options {
        // Where to look for the sockets; empty: the folders named above, from the environment.
        std::vector<std::filesystem::path> folders;
        // A handshake or a command unanswered this long means the peer is hung.
        std::chrono::milliseconds replyTimeout{5000};
        // The wait before the first try after a lost connection; it doubles up to the longest.
        std::chrono::milliseconds firstRetry{500};
        std::chrono::milliseconds longestRetry{15000};
        size_t maxFrameSize = 64 * 1024;
        // At most this much is read per RunCallbacks, so a chatty peer cannot stall a frame.
        size_t maxReadPerCall = 256 * 1024;
        // Output the peer does not take; past this the peer is taken as hung.
        size_t maxPendingOutput = 64 * 1024;
        // Commands awaiting an answer; past this the peer is taken as hung.
        size_t maxInFlight = 16;
    };

    enum class State { Disconnected, Handshaking, Ready };

    // Connects and sends the handshake. Null with NotRunning when no socket answers.
    static std::unique_ptr<IpcPresenceClient> Connect(int64_t clientId, Options options,
                                                      Result& result);
    ~IpcPresenceClient() override;

    Result RunCallbacks() override;
    void UpdateActivity(const Activity& activity, Callback callback) override;

    State state() const { return state_; }
    // How many connections were made (the first one included).
    int connections() const { return connections_; }

    // The folders searched by default, from the environment.
    static std::vector<std::filesystem::path> DefaultFolders();
    // The body of the SET_ACTIVITY command for an activity.
    static std::string ActivityCommand(const Activity& activity, int64_t pid,
                                       const std::string& nonce);

private:
    using Clock = std::chrono::steady_clock;

    IpcPresenceClient(int64_t clientId, Options options);
    bool TryConnect();
    void Drop();
    void Queue(uint32_t opcode, const std::string& body);
    void SendActivity(Callback callback);
    bool Flush();
    bool ReadInput();
    bool Handle(const IpcFrameCodec::Message& message);

    int64_t clientId_;
    Options options_;
    IpcSocket socket_;
    IpcFrameCodec reader_;
    State state_ = State::Disconnected;
    int connections_ = 0;
    std::string output_;
    Clock::time_point handshakeSent_{};
    Clock::time_point nextAttempt_{};
    std::chrono::milliseconds retryDelay_{};
    uint64_t nextNonce_ = 1;

    struct InFlight {
        Callback callback;
        Clock::time_point sent;
    };
    std::map<std::string, InFlight> inFlight_;
    // The activity to show; sent again after every reconnection.
    std::optional<Activity> activity_;
    // What the peer shows now, as far as we know.
    std::optional<Activity> lastShown_;
    // Updates made while no connection was ready, waiting to be sent or answered.
    std::vector<Callback> waiting_;
    std::vector<std::pair<Callback, Result>> due_;
};

}  // namespace Engine
