/*
 * Finds the level and the data folder a headless command works with. The lookups report failure
 * through a false or empty answer and a message in error, and leave it to the command to print it
 * and choose an exit status. WarnIfNotModelled prints by itself, since its finding does not stop
 * the run.
 */
#include "app/LevelSource.h"

#include <stdlib.h>

#include <ostream>
#include <vector>

#include "app/SolveCommand.h"
#include "engine/prefs/PreferencesStore.h"

namespace Zentrel::App {

std::filesystem::path LevelSource::FreshDataFolder(const std::string& prefix) {
    std::string base = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // zero byte.
    std::vector<char> buffer(base.begin(), base.end());
    buffer.push_back('\0');
    if (char* made = mkdtemp(buffer.data())) return made;
    return std::filesystem::temp_directory_path() / prefix;
}

bool LevelSource::DataFolder(const CommandLine& cl, const std::string& prefix,
                             std::filesystem::path& folder, bool& temporary, std::string& error) {
    // Set before anything can fail; PlayCommand deletes the folder after the run only when this is
    // true.
    temporary = !cl.dataDir;
    if (temporary) {
        folder = FreshDataFolder(prefix);
        return true;
    }
    if (cl.dataDir->empty()) {
        error = "--data-dir needs a folder name";
        return false;
    }
    std::string why;
    folder = Engine::PreferencesStore::ResolveFolder(cl.dataDir, &why);
    if (folder.empty()) {
        error = "--data-dir " + *cl.dataDir + ": " + why;
        return false;
    }
    return true;
}

bool LevelSource::LoadCustom(const CommandLine& cl, std::optional<GameLevel>& level,
                             std::string& error) {
    // Clears what the caller passed in, so true with an empty level means no file was asked for.
    level.reset();
    if (!cl.levelFile) return true;
    level = GameLevel::Load(*cl.levelFile, error);
    return level.has_value();
}

bool LevelSource::WarnIfNotModelled(const GameLevel& level, const std::string& command,
                                    std::ostream& err) {
    std::string error;
    if (SolveCommand::Model(level, error)) return false;
    err << "zentrel " << command << ": warning: the level cannot be modelled: " << error
        << "; it is played as the game reads it\n";
    return true;
}

std::optional<GameLevel> LevelSource::Shipped(const GameContent& content, int n,
                                              std::string& error) {
    if (n < 1 || n > static_cast<int>(content.levels.size())) {
        error = "there is no level " + std::to_string(n);
        return std::nullopt;
    }
    const auto& level = content.levels[static_cast<size_t>(n - 1)];
    // levelErrors runs parallel to levels: level 1 has its reason at index 0.
    if (!level) error = content.levelErrors[static_cast<size_t>(n - 1)];
    return level;
}

}  // namespace Zentrel::App
