// The shipped levels: solving all 90 with the rules model, and replaying their recorded
// solutions through the game as `play` does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameSearch.h"
#include "app/LevelSource.h"
#include "app/SolveCommand.h"
#include "headless/HeadlessGame.h"
#include "solver/LevelSolver.h"

namespace {

using namespace Zentrel;

// The benchmarks share the shipped content but use it in different ways: the solver analyses
// models made from the levels, while the replay and the exhaustive search run the game itself in a
// data folder that is removed afterwards. Their counters stand beside the times, so a figure that
// is fast only because little was done can be told apart.
const GameContent& Content() { return GameContent::Shipped(); }

void BM_SolveAllLevels(benchmark::State& state) {
    std::vector<Solver::LevelModel> models;
    for (const auto& level : Content().levels) {
        std::string error;
        if (!level) continue;
        // Models are made before the timing starts. A level that is absent or gives no model is
        // left out, so the "levels" counter tells how many each pass analyses.
        if (auto m = App::SolveCommand::Model(*level, error)) models.push_back(*m);
    }
    for (auto _ : state)
        for (const auto& m : models) benchmark::DoNotOptimize(Solver::LevelSolver::Analyse(m));
    state.counters["levels"] = static_cast<double>(models.size());
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_ReplayAllSolutions(benchmark::State& state) {
    std::ifstream in(Content().assetDir / "levels" / "solutions.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which is no
    // object: every level is then skipped and "solved" stays 0.
    nlohmann::json solutions = nlohmann::json::parse(in, nullptr, false);
    const std::filesystem::path dir = App::LevelSource::FreshDataFolder("zentrel-bench-replay");
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (int n = 1; n <= GameContent::kLevelCount; ++n) {
            const auto& level = Content().levels[static_cast<size_t>(n - 1)];
            std::string key = std::to_string(n);
            if (!level || !solutions.is_object() || !solutions.contains(key)) continue;
            // The game of the level before is already destroyed here, so its saves can go and each
            // replay starts without them.
            std::filesystem::remove_all(dir);
            App::HeadlessGame game(Content(), dir, level);
            std::vector<App::PlayToken> tokens;
            std::string error;
            App::PlayToken::Parse(solutions[key].get<std::string>(), tokens, error);
            for (const auto& t : tokens) {
                game.Apply(t);
                game.Settle();
            }
            // The comparison adds at most 1 for each level, and the count restarts with every
            // pass, so the counter is a number of levels.
            solved += game.solvedCount() > 0;
        }
    }
    std::filesystem::remove_all(dir);
    state.counters["solved"] = solved;
}
BENCHMARK(BM_ReplayAllSolutions)->Unit(benchmark::kMillisecond)->Iterations(1);

// One search of every input sequence through the game itself, on the first five-move level with
// triangles: the unit of work of `check-levels --exhaustive`.
void BM_ExhaustiveGameSearchFiveMoveLevel(benchmark::State& state) {
    const GameLevel* level = nullptr;
    for (const auto& l : Content().levels)
        if (l && l->moveCount == 5 && l->entityData.find('E') != std::string::npos) {
            // The pointer leads into the shared content and outlives the loop only because l is a
            // reference, not a copy.
            level = &*l;
            break;
        }
    if (!level) {
        state.SkipWithError("no five-move level with triangles");
        return;
    }
    const std::filesystem::path dir = App::LevelSource::FreshDataFolder("zentrel-bench-search");
    App::GameSearchReport report;
    for (auto _ : state) report = App::GameSearch::Run(Content(), *level, dir);
    std::filesystem::remove_all(dir);
    state.counters["states"] = static_cast<double>(report.states);
    state.counters["budget"] = level->moveCount;
}
BENCHMARK(BM_ExhaustiveGameSearchFiveMoveLevel)->Unit(benchmark::kMillisecond);

}  // namespace
