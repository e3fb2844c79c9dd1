#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/board/LevelPack.h"

namespace Zentrel {

// The level packs the player has: every pack file in "packs/" of the data folder, by name, and
// the one given with --pack. Each is read afresh when listed, so a file put there while the game
// runs shows at the next look. A file that is not a pack is listed with its reason and played
// never; nothing else is lost. Class-level, like the player's own levels.
class PackLibrary {
public:
    // More files than this in the folder are left unread.
    static constexpr std::size_t kMaxFiles = 64;

    struct Entry {
        std::filesystem::path file;
        std::optional<LevelPack> pack;
        std::string error;  // why the file is no pack, when it is not
    };

    static void Open(const std::filesystem::path& dataFolder,
                     const std::string& folderName = "packs");
    static void Close();
    // A pack file from outside the folder (--pack), listed first.
    static void AddFile(const std::filesystem::path& file);

    static std::vector<Entry> List();
    // Writes a pack into the folder under a name made of its title ("Winter.json", or
    // "Winter 2.json" when taken); the file, or none with the reason.
    static std::optional<std::filesystem::path> Write(const LevelPack& pack, std::string& error);

private:
    static inline std::filesystem::path folder_;
    static inline std::optional<std::filesystem::path> extra_;
};

}  // namespace Zentrel
