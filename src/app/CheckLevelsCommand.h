#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/CommandLine.h"
#include "app/LevelGenerator.h"
#include "game/flow/GameContent.h"
#include "solver/LevelFigures.h"
#include "solver/LevelSolver.h"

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
class CheckLevelsCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
    // What a generated level file breaks, in words; none for a level that may be shown.
    static std::vector<std::string> GeneratedProblems(const GameContent& content,
                                                      const LevelGenerator& generator,
                                                      const nlohmann::json& file,
                                                      const std::filesystem::path& dataDir);

    // One level's checks and figures, as the table prints them.
    struct LevelCheck {
        Solver::LevelFigures::Figures figures;
        bool alikeHalves = false;
        std::vector<std::string> problems;
        // The table's line for level n, "ok" or "FAIL: ..." at its end.
        std::string Line(int n, int budget) const;
    };
    // Which of the checks that depend on a level's place hold for it.
    struct LevelRules {
        bool earlyMoves = false;  // at most three moves
        bool randomPlay = false;  // random play held to its share
        // Level n of a set, shipped or a pack's: random play after the first 20, the first 10
        // to three moves.
        static LevelRules Numbered(int n);
        // A generated level of the band: random play held to its share above the easy band.
        static LevelRules Generated(Band band);
    };
    // The checks of one level, the same for a shipped level, a pack's and a generated one: it
    // models, CheckModel's checks hold and, when given, the recorded solution solves it in the
    // game itself (run in dataDir, emptied first).
    static LevelCheck CheckLevel(const GameContent& content, const GameLevel& level,
                                 const LevelRules& rules,
                                 const std::optional<std::string>& solution,
                                 const std::filesystem::path& dataDir);
    // The checks of a modelled level that need no game, given the solver's report on the model:
    // the solver solves it within its budget of at most five hearts, the budget is tight, no
    // shortest solution needs a triangle's timing, every piece is needed and the rules hold.
    static LevelCheck CheckModel(const GameLevel& level, const Solver::LevelModel& model,
                                 const Solver::SolveReport& report, const LevelRules& rules);
    static const char* TableHead();

private:
    static int RunExhaustive(const CommandLine& cl, const GameContent& content, std::ostream& out);
    static int RunGenerated(const GameContent& content, const std::filesystem::path& folder,
                            std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
