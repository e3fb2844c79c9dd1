// The board and rules: starting a level, the stop rule and the logic of one turn.
#include <benchmark/benchmark.h>

#include "BusyLevel.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/rules/Triangle.h"
#include "game/rules/UndoManager.h"
#include "game/scene/GameScene.h"

namespace {

using namespace Zentrel;

// Each benchmark builds a scene through GameScene and steps the shared runtime once before it
// touches Director::instance. Each resets the runtime at its end, so no scene is left for the
// next. The stop rule uses a level of its own instead of StartScene.
const GameContent& Content() { return GameContent::Shipped(); }


void StartScene() {
    Engine::Runtime::Get().Reset();
    Director::gameMode = GameMode::Game;
    GameScene::Build(Engine::Runtime::scene(), Content(), Bench::BusyLevel());
    Engine::Runtime::Get().Step(1.0f / 60.0f);
}

void BM_DirectorInitOnAFullLevel(benchmark::State& state) {
    StartScene();
    for (auto _ : state) {
        Director::instance->Init();
        // Clearing the tweens and compacting the scene happen off the clock, so what one Init
        // leaves behind is not counted in the next.
        state.PauseTiming();
        Engine::TweenManager::Get().Clear();
        Engine::Runtime::scene().Compact();
        state.ResumeTiming();
    }
    Engine::Runtime::Get().Reset();
}
BENCHMARK(BM_DirectorInitOnAFullLevel)->Unit(benchmark::kMicrosecond);

void BM_GetStopPointEightCells(benchmark::State& state) {
    Engine::Runtime::Get().Reset();
    GameLevel level;
    level.characterPositions = {{-6.5f, 0.5f}, {1.5f, 0.5f}};
    level.entityData = "";
    GameScene::Build(Engine::Runtime::scene(), Content(), level);
    Engine::Runtime::Get().Step(1.0f / 60.0f);
    // A whole, uncropped board: from column 8 the walk crosses eight cells to the edge.
    GridSystem::CreateGridSystem();
    Character& c = *Director::instance->movementManager->leftCharacter;
    c.transform().SetPosition({0.5f, 0.5f, 0});
    // The start x of 0.5 is column 8 and the expected 7.5 is column 15: eight columns, counting
    // the first. With any other answer the run is marked as failed and the timed loop does not
    // run.
    if (c.GetStopPoint({1, 0}) != Engine::Vec2{7.5f, 0.5f}) state.SkipWithError("not an eight-cell walk");
    for (auto _ : state) benchmark::DoNotOptimize(c.GetStopPoint({1, 0}));
    Engine::Runtime::Get().Reset();
}
BENCHMARK(BM_GetStopPointEightCells)->Unit(benchmark::kNanosecond);

void BM_OneTurnOfLogic(benchmark::State& state) {
    StartScene();
    while (LevelAnimation::isLevelLoading) Engine::Runtime::Get().Step(1.0f / 60.0f);
    MovementManager& mover = *Director::instance->movementManager;
    for (auto _ : state) {
        mover.Move(Engine::Vec2{0, 1});
        // The turn is taken back off the clock, because the busy level allows only five moves and
        // a run makes far more. Nothing steps the runtime in this loop, so tweens left by a pass
        // would pile up if they were not cleared.
        state.PauseTiming();
        Director::instance->MakeUndo();
        Engine::TweenManager::Get().Clear();
        state.ResumeTiming();
    }
    Engine::Runtime::Get().Reset();
}
BENCHMARK(BM_OneTurnOfLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
