/*
 * Picks the folder for screenshots and a free file name in it. Find tries the environment, then
 * the user-dirs file, then a default under the home folder, and takes a configured path only when
 * it is absolute. The environment comes in as a function, so a caller can supply its own values.
 * Neither method creates anything on disk.
 */
#include "app/PicturesFolder.h"

#include <fstream>
#include <system_error>

namespace Zentrel::App {

namespace {

// The file's line is written for a shell: XDG_PICTURES_DIR="$HOME/Pictures".
std::filesystem::path FromUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With home "/home/me", the value "$HOME/Pictures" becomes "/home/me/Pictures". Other
        // variables are not expanded, and such a value fails the test for a leading slash.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (!v.empty() && v.front() == '/') return v;
    }
    return {};
}

}  // namespace

std::filesystem::path PicturesFolder::Find(const Getenv& getenv) {
    auto get = [&](const char* name) -> std::string {
        const char* v = getenv(name);
        // An unset variable reads as an empty string, so unset and empty are treated alike below.
        return v ? v : "";
    };
    const std::string pictures = get("XDG_PICTURES_DIR");
    if (!pictures.empty() && pictures.front() == '/') return pictures;
    const std::string home = get("HOME");
    if (home.empty()) return {};
    std::string config = get("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = home + "/.config";
    if (auto dir = FromUserDirs(std::filesystem::path(config) / "user-dirs.dirs", home);
        !dir.empty())
        return dir;
    return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path PicturesFolder::NewFile(const std::filesystem::path& folder,
                                              std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    const std::string base = std::string("Zentrel ") + stamp;
    std::error_code ec;
    std::filesystem::path file = folder / (base + ".png");
    // With an error code, exists answers false on failure instead of throwing, which ends the
    // loop.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (base + " " + std::to_string(n) + ".png");
    return file;
}

}  // namespace Zentrel::App
