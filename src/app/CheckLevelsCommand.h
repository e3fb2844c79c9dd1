#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

// `zentrel check-levels`: every shipped level loads, the solver solves it within its budget of
// at most five hearts (levels 1 to 10 in at most three moves), its recorded solution solves it in
// the game itself, the budget is tight (the shortest solution takes the budget plus every extra
// move), every piece is needed (LevelMeasures), the strict reading of triangles gives the same
// shortest solutions (none needs a triangle's timing), and after level 20 random play solves it
// less than once in 200 tries. The set as a whole must hold what Solver::LevelSetFigures asks.
// Prints a table of each level's figures (Solver::LevelFigures); any failure exits with 1. With
// --exhaustive, the game itself plays every input sequence within each budget, and any
// difference from the solver (solvable or not, the shortest length, the number of shortest
// solutions) or a loose budget is a failure.
class CheckLevelsCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);

private:
    static int RunExhaustive(const CommandLine& cl, const GameContent& content, std::ostream& out);
};

}  // namespace Zentrel::App
