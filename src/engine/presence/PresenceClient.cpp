#include "engine/presence/PresenceClient.h"

#include <chrono>

#include "engine/platform/ipc/IpcPresenceClient.h"

namespace Engine {

namespace {

PresenceClient::Factory& CurrentFactory() {
    static PresenceClient::Factory factory;
    return factory;
}

// Looking for the desktop client means a look at thirty socket names; when none was there a moment
// ago, the answer is still no. A desktop client started later is found within this time.
constexpr std::chrono::milliseconds kRescanAfter{1000};

}  // namespace

std::unique_ptr<PresenceClient> PresenceClient::Create(int64_t clientId, Result& result) {
    if (CurrentFactory()) return CurrentFactory()(clientId, result);
    static std::chrono::steady_clock::time_point nextScan{};
    const auto now = std::chrono::steady_clock::now();
    if (now < nextScan) {
        result = Result::NotRunning;
        return nullptr;
    }
    auto client = IpcPresenceClient::Connect(clientId, {}, result);
    if (!client) nextScan = now + kRescanAfter;
    return client;
}

void PresenceClient::SetFactory(Factory factory) {
    CurrentFactory() = std::move(factory);
}

}  // namespace Engine
