#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace Zentrel::Testing {

// What a command answered: its exit status and what it wrote on its two streams.
struct CommandResult {
    int status = -1;
    std::string out, err;
};

using CommandRunner = std::function<int(const App::CommandLine&, std::ostream&, std::ostream&)>;

// Reads the words as the zentrel binary reads its command line and runs the command that `run`
// picks for it; words that do not parse answer status 2 with the reason on err, as the binary does.
inline CommandResult RunCommandLine(const std::vector<std::string>& args,
                                    const CommandRunner& run) {
    CommandResult r;
    std::string error;
    auto cl = App::CommandLine::Parse(args, error);
    if (!cl) {
        r.status = 2;
        r.err = error;
        return r;
    }
    std::ostringstream out, err;
    r.status = run(*cl, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace Zentrel::Testing
