#pragma once

#include <filesystem>
#include <string>

namespace Zentrel {

// The texts of level packs: what the player is told when a pack is opened, refused, finished or
// made, and the words of the packs' page and of the "My levels" page's pack buttons.
struct PackTuning {
    std::string folder = "packs";
    std::string finished, refused, leftOut, made, cannotMake, noneChosen;
    // The title ({date}: the day and time it is made) and author of a pack made in the game.
    std::string defaultTitle, defaultAuthor;
    struct Page {
        std::string title, empty, progress, play, close, shipped, open, pick, picked, make;
    } page;

    // Throws std::runtime_error naming the file when it cannot be read.
    static PackTuning Load(const std::filesystem::path& file);
    static const PackTuning& Shipped(const std::filesystem::path& assetDir);
};

}  // namespace Zentrel
