#pragma once

#include <string>
#include <vector>

#include "game/board/GameLevel.h"
#include "solver/LevelModel.h"
#include "solver/LevelSolver.h"

namespace Zentrel::App {

// What check-levels asks of a shipped level's pieces, through the solver's rules and within the
// level's budget; the level's figures are Solver::LevelFigures.
class LevelMeasures {
public:
    // The pieces that can be taken away, their cells left empty (a half's two portals
    // together), with the level still solved within its budget by the same shortest solutions;
    // each named by its kind and cell. Diamonds are always needed.
    static std::vector<std::string> UnneededPieces(const GameLevel& level,
                                                   const Solver::SolveReport& report);
    // The same pieces as cells of the solver's board (a portal pair by its first portal).
    static std::vector<int> UnneededCells(const GameLevel& level,
                                          const Solver::SolveReport& report);

    // The walls of one half are those of the other, turned or mirrored.
    static bool AlikeHalves(const Solver::LevelModel& model);
};

}  // namespace Zentrel::App
