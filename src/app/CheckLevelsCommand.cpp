#include "app/CheckLevelsCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/HeadlessGame.h"
#include "app/LevelSource.h"
#include "app/PlayToken.h"
#include "app/SolveCommand.h"
#include "game/flow/LevelManager.h"
#include "solver/LevelSolver.h"

namespace Zentrel::App {

namespace {

// Plays the recorded tokens on the level in the game and answers whether it was solved.
bool SolvesInTheGame(const GameContent& content, const GameLevel& level, const std::string& tokens,
                     const std::filesystem::path& dataDir) {
    std::vector<PlayToken> inputs;
    std::string error;
    if (!PlayToken::Parse(tokens, inputs, error)) return false;
    HeadlessGame game(content, dataDir, level);
    for (const PlayToken& t : inputs) {
        game.Apply(t);
        game.Settle();
        if (game.solvedCount() > 0) return true;
    }
    return false;
}

}  // namespace

int CheckLevelsCommand::Run(const CommandLine& /*cl*/, std::ostream& out, std::ostream& err) {
    GameContent content;
    try {
        content.Load(GameContent::DefaultAssetDir());
    } catch (const std::exception& e) {
        err << "zentrel check-levels: " << e.what() << "\n";
        return 2;
    }
    nlohmann::json solutions;
    {
        std::ifstream in(content.assetDir / "levels" / "solutions.json");
        solutions = nlohmann::json::parse(in, nullptr, false);
        if (solutions.is_discarded() || !solutions.is_object()) solutions = nlohmann::json::object();
    }
    const std::filesystem::path dataDir =
        LevelSource::FreshDataFolder("zentrel-check");
    int failures = 0;
    char line[160];
    out << "level  budget  shortest  solutions  random-share  result\n";
    for (int n = 1; n <= GameContent::kLevelCount; ++n) {
        std::string problem;
        const auto& level = content.levels[static_cast<size_t>(n - 1)];
        int shortest = -1;
        unsigned long long count = 0;
        double share = 0;
        if (!level) {
            problem = content.levelErrors[static_cast<size_t>(n - 1)];
        } else if (auto model = SolveCommand::Model(*level, problem); !model) {
            problem = "cannot be modelled: " + problem;
        } else {
            Solver::SolveReport report = Solver::LevelSolver::Analyse(*model);
            share = Solver::LevelSolver::RandomShare(*model, 2000, static_cast<uint64_t>(n));
            if (!report.Solvable()) {
                problem = "unsolvable within its budget";
            } else {
                shortest = static_cast<int>(report.solution.size());
                count = report.shortestCount;
                std::string key = std::to_string(n);
                if (!solutions.contains(key) || !solutions[key].is_string()) {
                    problem = "no recorded solution";
                } else {
                    std::filesystem::remove_all(dataDir);
                    if (!SolvesInTheGame(content, *level, solutions[key].get<std::string>(), dataDir))
                        problem = "the recorded solution does not solve it in the game";
                }
            }
        }
        std::snprintf(line, sizeof line, "%5d  %6d  %8d  %9llu  %12.4f  ", n,
                      level ? level->moveCount : 0, shortest, count, share);
        out << line << (problem.empty() ? "ok" : "FAIL: " + problem) << "\n";
        if (!problem.empty()) ++failures;
    }
    std::filesystem::remove_all(dataDir);
    out << (failures ? std::to_string(failures) + " level(s) failed\n" : "all levels pass\n");
    return failures ? 1 : 0;
}

}  // namespace Zentrel::App
