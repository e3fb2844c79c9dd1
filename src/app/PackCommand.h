#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Zentrel::App {

// `zentrel pack check FILE`: the shipped levels' checks on every level of a pack (its designer's
// solution, when it has one, must solve it in the game), a line of figures each; a damaged pack
// exits with 2, a level that fails with 1. `zentrel pack make --title T --author A LEVEL...
// --out F` writes a pack of the level files in their order; a level that cannot be read writes
// nothing and exits with 2.
class PackCommand {
public:
    static int Run(const CommandLine& cl, std::ostream& out, std::ostream& err);
};

}  // namespace Zentrel::App
