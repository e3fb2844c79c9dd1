#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// `zentrel play`: runs the game scene headless, feeds it the input tokens and prints its state
// as JSON on standard output. Answers the exit status.
class PlayCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
