#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/board/GameLevel.h"
#include "game/board/LevelEditorFactory.h"
#include "game/presentation/SoundLibrary.h"
#include "game/rules/CharacterSettings.h"

namespace Zentrel {

// Everything the game scene is built from, read from assets/ once per run: the shipped levels,
// the catalogue with its templates, the sounds and the tuning values.
struct GameContent {
    static constexpr int kLevelCount = 90;

    std::filesystem::path assetDir;
    std::vector<std::optional<GameLevel>> levels;
    std::vector<std::string> levelErrors;
    SoundLibrary sounds;
    LevelEditorFactory catalogue;
    CharacterSettings characterSettings;

    // Throws std::runtime_error when the catalogue or tuning cannot be read; a broken level file
    // only leaves its slot empty with the reason in levelErrors.
    void Load(const std::filesystem::path& assets);
    static std::filesystem::path DefaultAssetDir();
    static std::filesystem::path LevelFile(const std::filesystem::path& assets, int level);
};

}  // namespace Zentrel
