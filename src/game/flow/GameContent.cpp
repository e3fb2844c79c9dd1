#include "game/flow/GameContent.h"

#include <cstdio>
#include <cstdlib>

#include "game/board/PieceCatalogue.h"

namespace Zentrel {

std::filesystem::path GameContent::DefaultAssetDir() {
    if (const char* env = std::getenv("ZENTREL_ASSETS"); env && *env) return env;
    return ZENTREL_ASSET_DIR;
}

std::filesystem::path GameContent::LevelFile(const std::filesystem::path& assets, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    return assets / "levels" / name;
}

void GameContent::Load(const std::filesystem::path& assets) {
    assetDir = assets;
    sounds.Load(assets / "audio");
    catalogue = PieceCatalogue::Load(assets / "catalogue.json", sounds);
    characterSettings = PieceCatalogue::LoadCharacterSettings(assets / "tuning" / "character.json");
    levels.clear();
    levelErrors.clear();
    for (int n = 1; n <= kLevelCount; ++n) {
        std::string error;
        levels.push_back(GameLevel::Load(LevelFile(assets, n), error));
        levelErrors.push_back(error);
    }
}

}  // namespace Zentrel
