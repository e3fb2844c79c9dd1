#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/GameLevel.h"

namespace Zentrel {

// The levels the player made in the editor, one level file each in "levels/" of the data folder,
// beside "saveData.json". A level's file is named by the local time it was first kept,
// "2026-12-24 07-06-15.json" (with " 2", " 3" ... when that second is taken), so the names sort
// from the oldest to the newest. Every write is durable: a crash leaves the old text or the new.
//
// One edited level goes to one file: the first Keep of a new level picks its name and every later
// Keep of the same level replaces that file, so switching to play-testing ten times makes one
// file, not ten. Class-level, like the records: opened once per run; without a folder nothing is
// kept. Failures are logged and answered, never thrown.
class OwnLevels {
public:
    static constexpr std::string_view kFolderName = "levels";

    struct Entry {
        std::string name;  // the file's name without ".json", as the list shows it
        std::filesystem::path file;
    };

    // Keeps levels in dataFolder/levels from now on; an empty path keeps nothing.
    static void Open(const std::filesystem::path& dataFolder);
    static void Close();
    static bool IsOpen();
    static std::filesystem::path Folder();

    // Every kept level, the newest first.
    static std::vector<Entry> List();
    // Keeps the edited level in its file, or in a new one for a new level; nothing is written
    // when the file already holds it, nor for the level just deleted, or one given to
    // StartFrom, while it is unchanged. The
    // file, or none when nothing was kept.
    static std::optional<std::filesystem::path> Keep(const GameLevel& level);
    // The next Keep is of a new level, in a new file.
    static void StartNew();
    // The same, for a level the game can make again (a generated one): it is kept only once
    // it differs from level.
    static void StartFrom(const GameLevel& level);
    // The edited level is the one of this kept file: Keep replaces it.
    static void ContinueIn(const std::filesystem::path& file);
    // The file the edited level goes to, or empty before its first Keep.
    static std::filesystem::path Current();
    // Removes a kept level; false with the reason. When it is the edited level, that level is
    // not kept again unless it changes.
    static bool Delete(const std::filesystem::path& file, std::string& error);

    // What "now" is when a new file is named; tests set their own.
    static inline std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
};

}  // namespace Zentrel
