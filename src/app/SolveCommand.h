#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/board/GameLevel.h"
#include "solver/LevelModel.h"

namespace Zentrel::App {

// `zentrel solve`: a shortest solution of a level by the pure rules model, as play tokens.
class SolveCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
    // The solver's view of a level.
    static std::optional<Solver::LevelModel> Model(const GameLevel& level, std::string& error);
};

}  // namespace Zentrel::App
