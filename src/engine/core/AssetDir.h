#pragma once

#include <filesystem>

namespace Engine {

// Where the game's design-time data lives. An installed game keeps it in ../share/zentrel beside
// its bin folder, so the same executable runs from any folder and after being moved with its
// prefix; a build runs from the build folder and reads the source tree's assets.
class AssetDir {
public:
    // $ZENTREL_ASSETS when set, else <executable's folder>/../share/zentrel when that holds the
    // catalogue, else the source tree's folder the build was made from.
    static std::filesystem::path Root();
    // The rule above for a given executable path and environment value, for tests.
    static std::filesystem::path Resolve(const std::filesystem::path& executable, const char* env);
    // This process's executable, from /proc/self/exe; empty when that cannot be read.
    static std::filesystem::path Executable();
};

}  // namespace Engine
