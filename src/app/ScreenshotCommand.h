#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// `zentrel screenshot`: the game screen of a level once its opening has ended, drawn through the
// software target into a PNG file, with no window.
class ScreenshotCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
