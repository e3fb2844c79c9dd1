// The game's own work per frame on a full level: the frame loop (updates, fixed steps, routines,
// tweens) and building what is drawn, without rasterising it.
#include <benchmark/benchmark.h>

#include "BusyLevel.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/presentation/LevelAnimation.h"
#include "game/router/InputManager.h"
#include "game/sandbox/EditorHistory.h"
#include "game/scene/GameScene.h"

namespace {

using namespace Zentrel;

void BM_GameWorkPerFrame(benchmark::State& state) {
    GameContent content;
    content.Load(GameContent::DefaultAssetDir());
    GameLevel level = Bench::BusyLevel();
    Engine::Runtime& runtime = Engine::Runtime::Get();
    runtime.Reset();
    const Engine::Vec2 size{1920, 1080};
    Engine::Camera::screenSize = size;
    GameScene::Build(runtime.scene(), content, level);
    runtime.Step(1.0f / 60.0f);
    while (LevelAnimation::isLevelLoading) runtime.Step(1.0f / 60.0f);
    Engine::SpriteAtlas atlas = Engine::SpriteAtlas::Build(
        Engine::SpriteAtlas::PixelsPerUnitFor(size.y, 5.0f), Engine::Canvas::ScaleFactorFor(size));
    Engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        // A turn every 20 frames keeps slides, triangles and their tweens running.
        if (++frame % 20 == 0) InputManager::OnMove.Invoke(frame % 40 ? Engine::Vec2{0, 1} : Engine::Vec2{0, -1});
        runtime.Step(1.0f / 60.0f);
        list = Engine::DrawList{};
        Engine::Renderer::Collect(runtime.scene(), atlas, size, list);
        benchmark::DoNotOptimize(list);
    }
    runtime.Reset();
}
BENCHMARK(BM_GameWorkPerFrame)->Unit(benchmark::kMicrosecond);

// What the editor's undo costs on every physics step while the board rests: the busy level
// written out and compared with the step shown.
void BM_EditorHistoryPollOfARestingBoard(benchmark::State& state) {
    GameContent content;
    content.Load(GameContent::DefaultAssetDir());
    GameLevel level = Bench::BusyLevel();
    Engine::Runtime& runtime = Engine::Runtime::Get();
    runtime.Reset();
    Engine::Camera::screenSize = {1920, 1080};
    EditorHistory::Clear();
    GameScene::Build(runtime.scene(), content, level);
    GameScene::StartInEditor(level);
    for (int i = 0; i < 120; ++i) runtime.Step(1.0f / 60.0f);
    EditorHistory::Poll();
    if (EditorHistory::size() != 1) state.SkipWithError("the editor took no step of the board");
    for (auto _ : state) {
        EditorHistory::Poll();
        benchmark::ClobberMemory();
    }
    if (EditorHistory::size() != 1) state.SkipWithError("a resting board made a step");
    runtime.Reset();
    EditorHistory::Clear();
}
BENCHMARK(BM_EditorHistoryPollOfARestingBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
