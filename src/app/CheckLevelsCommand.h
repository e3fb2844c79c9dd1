#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
// solutions) or a loose budget is a failure. With --generated DIR, the level files of `zentrel
// generate` in the folder pass the same checks of each level, a unique shortest solution, halves
// not alike, figures in the band they name and their solution solving them in the game.
class LevelGenerator;

class CheckLevelsCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
    // What a generated level file breaks, in words; none for a level that may be shown.
    static std::vector<std::string> GeneratedProblems(const GameContent& content,
                                                      const LevelGenerator& generator,
                                                      const nlohmann::json& file,
                                                      const std::filesystem::path& dataDir);

private:
    static int RunExhaustive(const CommandLine& cl, const GameContent& content, std::ostream& out);
    static int RunGenerated(const GameContent& content, const std::filesystem::path& folder,
                            std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
