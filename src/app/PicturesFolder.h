#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace Zentrel::App {

// Where a player's screenshots go: the desktop's pictures folder.
class PicturesFolder {
public:
    using Getenv = std::function<const char*(const char*)>;

    // $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of the user-dirs.dirs file in
    // $XDG_CONFIG_HOME (or ~/.config), else ~/Pictures. Empty without a home folder.
    static std::filesystem::path Find(const Getenv& getenv);
    // A name in the folder that is not taken yet: "Zentrel 2026-12-24 05-30-45.png", with " 2",
    // " 3" ... added when two pictures share a second.
    static std::filesystem::path NewFile(const std::filesystem::path& folder, std::time_t when);
};

}  // namespace Zentrel::App
