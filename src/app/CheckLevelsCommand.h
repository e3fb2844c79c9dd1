#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelMeasures.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

// `zentrel check-levels`: every shipped level loads, the solver solves it within its budget, its
// recorded solution solves it in the game itself, the budget is tight (the shortest solution
// takes the budget plus every extra move), every piece is needed (LevelMeasures), and after
// level 20 random play solves it less than once in 200 tries. Over the set: at least 80 unique
// shortest solutions, no recorded solution shared, at most 10 levels with alike halves, and dead
// ends whose median grows per ten levels from level 21 on. Prints a table; any failure exits
// with 1. With --exhaustive, the game itself plays every input sequence within each budget, and
// any difference from the solver (solvable or not, the shortest length, the number of shortest
// solutions) or a loose budget is a failure.
class CheckLevelsCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);

    // One level's checks and figures, as the table prints them.
    struct LevelCheck {
        int shortest = -1;
        unsigned long long count = 0;
        LevelMeasures::Figures figures;
        bool alikeHalves = false;
        std::vector<std::string> problems;
        // The table's line for level n, "ok" or "FAIL: ..." at its end.
        std::string Line(int n, int budget) const;
    };
    // The checks of level n (random play is held to its share after the first 20): it models,
    // the solver solves it within its budget, the budget is tight, every piece is needed and, when
    // given, the recorded solution solves it in the game itself (run in dataDir, emptied first).
    static LevelCheck CheckLevel(const GameContent& content, const GameLevel& level, int n,
                                 const std::optional<std::string>& solution,
                                 const std::filesystem::path& dataDir);
    static const char* TableHead();

private:
    static int RunExhaustive(const CommandLine& cl, const GameContent& content, std::ostream& out);
};

}  // namespace Zentrel::App
