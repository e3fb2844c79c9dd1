// A frame of the headless game at rest on a full level, as the level harnesses and `play` step
// it: the input router (the pointer tested against every button), the fixed steps, the updates
// of every component, routines and tweens, without drawing.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "BusyLevel.h"
#include "TestFolder.h"

#include "game/flow/GameContent.h"
#include "headless/HeadlessGame.h"

namespace {

using namespace Zentrel;

void BM_HeadlessFrameAtRest(benchmark::State& state) {
    const std::filesystem::path data = Testing::MakeTestFolder("zentrel-bench-headless-frame");
    {
        App::HeadlessGame game(GameContent::Shipped(), data, Bench::BusyLevel(), std::nullopt,
                               {1.0f / 20.0f});
        for (auto _ : state) game.StepFor(1.0f / 20.0f);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
