#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// `zentrel share encode` prints the share code of a level; `zentrel share decode CODE --out F`
// writes the level of a code as a level file. A code that is damaged writes nothing and exits
// with status 2, as does a level that cannot be read or packed.
class ShareCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
