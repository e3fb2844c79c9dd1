#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// The game a player starts: a window, sound, every input device, the splash, then the saved
// level. Answers the exit status.
class WindowGame {
public:
    static int Run(const CommandLine& cl, std::ostream& err);
};

}  // namespace Zentrel::App
