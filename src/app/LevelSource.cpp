#include "app/LevelSource.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/flow/SaveManager.h"

#include <stdlib.h>

#include <vector>

namespace Zentrel::App {

std::filesystem::path LevelSource::FreshDataFolder(const std::string& prefix) {
    std::string base = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(base.begin(), base.end());
    buffer.push_back('\0');
    if (char* made = mkdtemp(buffer.data())) return made;
    return std::filesystem::temp_directory_path() / prefix;
}

bool LevelSource::SaveAsCurrent(const GameContent& content, int n,
                                const std::filesystem::path& dataDir, std::string& error) {
    if (!Shipped(content, n, error)) return false;
    Engine::PreferencesStore store;
    store.Open(dataDir);
    SaveManager::Init(store);
    SaveManager::SetCurrentLevel(n);
    SaveManager::Detach();
    return true;
}

bool LevelSource::LoadCustom(const CommandLine& cl, std::optional<GameLevel>& level,
                             std::string& error) {
    level.reset();
    if (!cl.levelFile) return true;
    level = GameLevel::Load(*cl.levelFile, error);
    return level.has_value();
}

std::optional<GameLevel> LevelSource::Shipped(const GameContent& content, int n,
                                              std::string& error) {
    if (n < 1 || n > static_cast<int>(content.levels.size())) {
        error = "there is no level " + std::to_string(n);
        return std::nullopt;
    }
    const auto& level = content.levels[static_cast<size_t>(n - 1)];
    if (!level) error = content.levelErrors[static_cast<size_t>(n - 1)];
    return level;
}

}  // namespace Zentrel::App
