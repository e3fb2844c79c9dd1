#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// `zentrel check-levels`: every shipped level loads, the solver solves it within its budget, and
// its recorded solution solves it in the game itself. Prints a table; any failure exits with 1.
// With --exhaustive, the game itself plays every input sequence within each budget, and any
// difference from the solver (solvable or not, the shortest length, the number of shortest
// solutions) is a failure.
class CheckLevelsCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);

private:
    static int RunExhaustive(std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
