/*
 * Loads one level, turns it into the solver's model and prints the answer. The exit status tells
 * the outcomes apart: 0 for a solution, 1 for a level without one, 2 for a level that cannot be
 * read or modelled.
 */
#include "app/SolveCommand.h"

#include <iostream>

#include "app/LevelSource.h"
#include "game/services/HintService.h"
#include "solver/LevelSolver.h"

namespace Zentrel::App {

std::optional<Solver::LevelModel> SolveCommand::Model(const GameLevel& level, std::string& error) {
    return HintService::ModelOf(level, error);
}

int SolveCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<GameLevel> level;
    if (!LevelSource::LoadCustom(cl, level, error)) {
        err << "zentrel solve: " << error << "\n";
        return 2;
    }
    // No custom level was given, so the command line must hold a level number here: it is read
    // without a test.
    if (!level) {
        GameContent content;
        std::string where = GameContent::LevelFile(GameContent::DefaultAssetDir(), *cl.level).string();
        level = GameLevel::Load(where, error);
        if (!level) {
            err << "zentrel solve: " << error << "\n";
            return 2;
        }
    }
    auto model = Model(*level, error);
    if (!model) {
        err << "zentrel solve: the level cannot be modelled: " << error << "\n";
        return 2;
    }
    Solver::SolveReport report = Solver::LevelSolver::Analyse(*model);
    if (!report.Solvable()) {
        out << "unsolvable\n";
        return 1;
    }
    // The moves come first, their count on a second line.
    out << Solver::DirectionTokens(report.solution) << "\n" << report.solution.size() << "\n";
    return 0;
}

}  // namespace Zentrel::App
