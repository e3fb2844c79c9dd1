#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/board/GameLevel.h"

namespace Zentrel {

// A set of levels that players exchange as one file: a title, an author and the levels in their
// order, each in the level file's own form, with the format's version:
//
//     {"version":1,"title":"Winter","author":"Ann","levels":[{"characterPositions":...},...]}
//
// A file that is not such a pack is refused whole with a message naming the file and the field.
// A level in it that does not read as a level is refused on its own: the pack keeps the others
// in their order and says which were left out, so one bad level costs no more than itself.
class LevelPack {
public:
    static constexpr int kVersion = 1;
    // Anything larger is no pack of ours; refused before any of it is read.
    static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxLevels = 500;
    static constexpr std::size_t kMaxTextLength = 80;

    std::string title;
    std::string author;
    std::vector<GameLevel> levels;
    // Why each refused level was left out, "level 3: ..."; empty for a sound pack.
    std::vector<std::string> refused;

    // A pack from its file's text; none, with the reason in error, when it is no pack or holds
    // no level that reads. source names it in messages.
    static std::optional<LevelPack> Parse(const std::string& text, const std::string& source,
                                          std::string& error);
    // Reads a pack file through Engine::RegularFile: a regular file, not a link, of at most
    // kMaxFileSize bytes.
    static std::optional<LevelPack> Load(const std::filesystem::path& file, std::string& error);
    // The file's text: one level a line, so that packs compare well in a diff.
    std::string Text() const;
    // What the pack's records are kept under: its title and author and a digest of its levels,
    // so that another pack of the same name keeps records of its own.
    std::string Key() const;
};

}  // namespace Zentrel
