#include "engine/presence/PresenceClient.h"

#include "engine/platform/ipc/IpcPresenceClient.h"

namespace Engine {

namespace {

PresenceClient::Factory& CurrentFactory() {
    static PresenceClient::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<PresenceClient> PresenceClient::Create(int64_t clientId, Result& result) {
    if (CurrentFactory()) return CurrentFactory()(clientId, result);
    return IpcPresenceClient::Connect(clientId, {}, result);
}

void PresenceClient::SetFactory(Factory factory) {
    CurrentFactory() = std::move(factory);
}

}  // namespace Engine
