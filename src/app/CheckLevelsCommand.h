#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// `zentrel check-levels`: every shipped level loads, the solver solves it within its budget, and
// its recorded solution solves it in the game itself. Prints a table; any failure exits with 1.
class CheckLevelsCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
