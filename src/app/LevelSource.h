#pragma once

#include <filesystem>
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
    // A new, empty data folder for one headless run (mkdtemp under the system's temp folder).
    static std::filesystem::path FreshDataFolder(const std::string& prefix);
    // As the level select does: shipped level n becomes the saved current level of dataDir.
    static bool SaveAsCurrent(const GameContent& content, int n,
                              const std::filesystem::path& dataDir, std::string& error);
};

}  // namespace Zentrel::App
