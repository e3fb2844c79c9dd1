#include "app/LevelSource.h"

namespace Zentrel::App {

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
