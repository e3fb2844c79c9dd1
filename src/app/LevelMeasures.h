#pragma once

#include <string>
#include <vector>

#include "game/board/GameLevel.h"
#include "solver/LevelModel.h"
#include "solver/LevelSolver.h"

namespace Zentrel::App {

// What check-levels measures of a shipped level beyond its shortest solution, all through the
// solver's rules and within the level's budget.
class LevelMeasures {
public:
    struct Figures {
        // Positions (both characters, the pickups taken, the triangles' phase) that play can
        // reach, and the dead ends among them: positions from which the level can no longer be
        // solved with the moves left. The dead ends are the level's difficulty figure.
        int positions = 0;
        int deadEnds = 0;
        // The exact share of uniformly random input sequences that solve the level.
        double randomShare = 0.0;
    };

    static Figures Measure(const Solver::LevelModel& model);

    // The pieces that can be taken away, their cells left empty (a half's two portals
    // together), with the level still solved within its budget by the same shortest solutions;
    // each named by its kind and cell. Diamonds are always needed.
    static std::vector<std::string> UnneededPieces(const GameLevel& level,
                                                   const Solver::SolveReport& report);

    // The walls of one half are those of the other, turned or mirrored.
    static bool AlikeHalves(const Solver::LevelModel& model);
};

}  // namespace Zentrel::App
