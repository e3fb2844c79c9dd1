#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/board/GameLevel.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

// Where the headless commands find their level: a shipped level by number or a level file.
class LevelSource {
public:
    // The level of --level-file (none without it); sets error and answers false for a broken file.
    static bool LoadCustom(const CommandLine& cl, std::optional<GameLevel>& level, std::string& error);
    // The shipped level n, or none with the reason in error.
    static std::optional<GameLevel> Shipped(const GameContent& content, int n, std::string& error);
};

}  // namespace Zentrel::App
