#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Zentrel {

struct PackTuning;

// The levels of "My levels" chosen for a pack, in the order they were chosen, and the making of
// the pack: they are gathered into one pack file in "packs/" of the data folder, which the level
// select lists at once and which the player can hand to others. The pack's title and author are
// the tuning's defaults (with the day); docs/levels.md says how to change them.
class OwnLevelsPackMaker {
public:
    // Chooses a kept level, or lets it go again; true when it is chosen now.
    static bool Toggle(const std::filesystem::path& file);
    static bool IsChosen(const std::filesystem::path& file);
    static std::size_t Count() { return chosen_.size(); }
    static void Clear() { chosen_.clear(); }
    // Writes the pack of the chosen levels; its file, or none with the reason. A chosen level
    // that cannot be read writes nothing.
    static std::optional<std::filesystem::path> Make(const PackTuning& tuning, std::string& error);

private:
    static inline std::vector<std::filesystem::path> chosen_;
};

}  // namespace Zentrel
