// The level generator: how many proven and rated levels a second each band gets on one core, and
// the median time of one level (the goal: a hard level in at most one second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/LevelGenerator.h"
#include "game/flow/GameContent.h"

namespace {

using namespace Zentrel;

void BM_Generate(benchmark::State& state) {
    const auto band = static_cast<App::Band>(state.range(0));
    const App::LevelGenerator generator(App::GeneratorTuning::Load(GameContent::DefaultAssetDir()));
    std::vector<double> seconds;
    std::uint64_t seed = 1;
    int missing = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto made = generator.Generate(seed++, band);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!made) ++missing;
        benchmark::DoNotOptimize(made);
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(seconds.size()), benchmark::Counter::kIsRate);
    state.counters["median_s"] = seconds.empty() ? 0.0 : seconds[seconds.size() / 2];
    state.counters["worst_s"] = seconds.empty() ? 0.0 : seconds.back();
    state.counters["missing"] = missing;
    state.SetLabel(std::string(App::LevelGenerator::BandName(band)));
}
// A fixed number of seeds, the same in every run, so that the figures compare.
BENCHMARK(BM_Generate)->DenseRange(0, 2)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
