#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/board/GameLevel.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

// Where the headless commands find their level and their data folder: a shipped level by number
// or a level file; the folder of --data-dir or a fresh temporary one.
class LevelSource {
public:
    // The level of --level-file (none without it); sets error and answers false for a broken file.
    static bool LoadCustom(const CommandLine& cl, std::optional<GameLevel>& level,
                           std::string& error);
    // The shipped level n, or none with the reason in error.
    static std::optional<GameLevel> Shipped(const GameContent& content, int n, std::string& error);
    // Prints, as "zentrel COMMAND: warning: ...", what solve would refuse in a level the game
    // still plays (three characters, both in one half, a character off the board, an unknown
    // piece). Answers whether it printed anything.
    static bool WarnIfNotModelled(const GameLevel& level, const std::string& command,
                                  std::ostream& err);
    // A new, empty data folder for one headless run (mkdtemp under the system's temp folder).
    static std::filesystem::path FreshDataFolder(const std::string& prefix);
    // The data folder of a headless run: --data-dir, made if missing, or (temporary set) a fresh
    // folder named after prefix. False, with the reason in error, when --data-dir names a file or
    // a folder that cannot be made.
    static bool DataFolder(const CommandLine& cl, const std::string& prefix,
                           std::filesystem::path& folder, bool& temporary, std::string& error);
};

}  // namespace Zentrel::App
