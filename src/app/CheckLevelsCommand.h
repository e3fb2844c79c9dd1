#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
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

private:
    static int RunExhaustive(const CommandLine& cl, const GameContent& content, std::ostream& out);
};

}  // namespace Zentrel::App
