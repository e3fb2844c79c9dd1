#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// `zentrel generate`: K levels of a band from the seeds N, N + 1, ..., each written to DIR as
// BAND-SEED.json with its figures, after it passed check-levels' checks of a generated level (so
// also played in the game). Prints one line of figures per level.
class GenerateCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
