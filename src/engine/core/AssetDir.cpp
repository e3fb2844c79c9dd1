#include "engine/core/AssetDir.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

std::filesystem::path AssetDir::Resolve(const std::filesystem::path& executable, const char* env) {
    if (env && *env) return env;
    if (!executable.empty()) {
        std::error_code ec;
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "zentrel";
        // The catalogue is the one file every run reads; a bare share/zentrel is not ours.
        if (std::filesystem::is_regular_file(installed / "catalogue.json", ec)) return installed;
    }
    return ZENTREL_ASSET_DIR;
}

std::filesystem::path AssetDir::Executable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

std::filesystem::path AssetDir::Root() {
    // The environment is read each time (tests set it); the executable's folder once.
    if (const char* env = std::getenv("ZENTREL_ASSETS"); env && *env) return env;
    static const std::filesystem::path found = Resolve(Executable(), nullptr);
    return found;
}

}  // namespace Engine
