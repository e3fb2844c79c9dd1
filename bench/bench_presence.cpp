// What the presence status costs a frame: the game's frame on a busy level without presence, with
// presence and no desktop client, and with a desktop client that is hung (its socket takes the
// connection and never answers). The last two should cost no more than the first.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "BusyLevel.h"
#include "TestFolder.h"

#include "engine/core/Runtime.h"
#include "game/flow/GameContent.h"
#include "game/presentation/LevelAnimation.h"
#include "game/router/InputManager.h"
#include "game/scene/GameScene.h"
#include "game/services/DiscordManager.h"

namespace {

using namespace Zentrel;

enum Peer { kNoPresence, kAbsent, kHung };

// A socket folder for the run, holding a hung desktop client when asked: it listens and never
// accepts, so the connection and the handshake sit in its queue.
class PeerFolder {
public:
    explicit PeerFolder(Peer peer) : folder_(Testing::MakeTestFolder("zentrel-bench").string()) {
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        if (peer != kHung) return;
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = folder_ + "/discord-ipc-0";
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 16);
    }
    ~PeerFolder() {
        if (listener_ >= 0) ::close(listener_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
    int listener_ = -1;
};

void AddPresence(Engine::Scene& scene) {
    scene.CreateGameObject("DiscordManager")
        .AddComponent<DiscordManager>()
        .Apply(DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile()));
}

void Report(benchmark::State& state, Peer peer) {
    if (peer == kNoPresence) return;
    auto* manager = Engine::Runtime::scene().FindObjectOfType<DiscordManager>();
    state.counters["started"] = manager && manager->hasStarted ? 1 : 0;
}

void BM_FrameWithPresence(benchmark::State& state) {
    const Peer peer = static_cast<Peer>(state.range(0));
    PeerFolder folder(peer);
    const GameContent& content = GameContent::Shipped();
    Engine::Runtime& runtime = Engine::Runtime::Get();
    runtime.Reset();
    GameScene::Build(runtime.scene(), content, Bench::BusyLevel());
    if (peer != kNoPresence)
        runtime.scene()
            .CreateGameObject("DiscordManager")
            .AddComponent<DiscordManager>()
            .Apply(DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile()));
    runtime.Step(1.0f / 60.0f);
    while (LevelAnimation::isLevelLoading) runtime.Step(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // A turn every 20 frames keeps slides, triangles and their tweens running.
        if (++frame % 20 == 0)
            InputManager::OnMove.Invoke(frame % 40 ? Engine::Vec2{0, 1} : Engine::Vec2{0, -1});
        runtime.Step(1.0f / 60.0f);
    }
    Report(state, peer);
    runtime.Reset();
}
BENCHMARK(BM_FrameWithPresence)
    ->ArgName("peer")
    ->Arg(kNoPresence)
    ->Arg(kAbsent)
    ->Arg(kHung)
    ->Unit(benchmark::kMicrosecond);

// The presence work alone, without the game's noise: frames of an empty scene with and without the
// manager.
void BM_PresenceAlonePerFrame(benchmark::State& state) {
    const Peer peer = static_cast<Peer>(state.range(0));
    PeerFolder folder(peer);
    Engine::Runtime& runtime = Engine::Runtime::Get();
    runtime.Reset();
    if (peer != kNoPresence) AddPresence(runtime.scene());
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    Report(state, peer);
    runtime.Reset();
}
BENCHMARK(BM_PresenceAlonePerFrame)
    ->ArgName("peer")
    ->Arg(kNoPresence)
    ->Arg(kAbsent)
    ->Arg(kHung)
    ->Unit(benchmark::kNanosecond);

}  // namespace
