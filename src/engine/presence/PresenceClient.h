#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// A rich-presence client: shows a line of status about the player to the desktop chat client.
// The game sees only this; the platform layer provides the connection (platform/ipc/).
//
// Every call returns at once. Sending and receiving happen inside RunCallbacks, which the owner
// calls regularly; completion callbacks run inside it too. Destroying the client disposes of it.
class PresenceClient {
public:
    enum class Result {
        Ok,
        NotRunning,    // no desktop client to talk to
        NotConnected,  // there was one, but the connection is down for now
        ServiceError,  // the desktop client refused the request
    };

    // What the status shows. Empty texts are left out.
    struct Activity {
        std::string state;
        std::string largeImage;
    };

    using Callback = std::function<void(Result)>;
    using Factory =
        std::function<std::unique_ptr<PresenceClient>(int64_t clientId, Result& result)>;

    virtual ~PresenceClient() = default;

    // Does the pending input and output and runs the callbacks that became due. Answers
    // NotConnected while the connection is down (the client keeps trying to come back by itself).
    virtual Result RunCallbacks() = 0;
    // Replaces the shown activity. The callback runs once, from a later RunCallbacks, with the
    // service's answer (NotConnected if the connection went first); a client disposed of before
    // that drops it unrun.
    virtual void UpdateActivity(const Activity& activity, Callback callback) = 0;

    // Creates a client for the application id. The desktop client need not be running: then the
    // answer is null with result NotRunning, and the caller tries again later.
    static std::unique_ptr<PresenceClient> Create(int64_t clientId, Result& result);
    // Replaces how Create makes its client (tests give a fake); an empty factory restores the
    // platform's own.
    static void SetFactory(Factory factory);
};

}  // namespace Engine
