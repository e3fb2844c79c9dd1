#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "game/board/GameLevel.h"
#include "game/board/LevelEditorFactory.h"
#include "game/flow/EndlessTuning.h"
#include "game/flow/MenuTuning.h"
#include "game/presentation/SoundLibrary.h"
#include "game/rules/CharacterSettings.h"
#include "game/services/AidsTuning.h"

namespace Zentrel {

// The game scene's design-time values (assets/tuning/scene.json).
struct SceneTuning {
    float cameraSize = 5.0f;
    Engine::Rgba cameraColor{0.07f, 0.08f, 0.12f, 1};
    Engine::Rgba backgroundColor{0.10f, 0.12f, 0.19f, 1};
    int effectChannels = 24;
    float heartRowY = 4.0f;
    float restartFillTime = 1.0f;
    float undoBackRotation = -20.0f;
    // Canvas units a top group keeps from the hearts, and the open menu from the right edge,
    // when a large UI makes them shrink to fit.
    float topBarGap = 40;
    float topBarMargin = 40;
    float buttonSize = 104;
    float buttonFillSize = 124;
    Engine::Vec2 undoButtonPosition{-204, -76};
    Engine::Vec2 restartButtonPosition{-84, -76};
    Engine::Rgba buttonNormalColor{1, 1, 1, 0.92f};
    Engine::Rgba buttonHoverColor{1, 0.86f, 0.62f, 1};
    Engine::Rgba buttonDisabledColor{0.6f, 0.6f, 0.66f, 0.6f};
    MenuTuning menu;

    static SceneTuning Load(const std::filesystem::path& file,
                            const std::filesystem::path& paletteFile);
};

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
    SceneTuning scene;
    AidsTuning aids;
    EndlessTuning endless;
    // The length of each shipped level's shortest solution (levels/solutions.json), level n at
    // index n - 1; 0 where none is recorded.
    std::vector<int> shortestMoves;

    // Throws std::runtime_error when the catalogue or tuning cannot be read; a broken level file
    // only leaves its slot empty with the reason in levelErrors.
    void Load(const std::filesystem::path& assets);
    static std::filesystem::path DefaultAssetDir();
    // The shipped content, read once per process (tests and benchmarks share it).
    static const GameContent& Shipped();
    static std::filesystem::path LevelFile(const std::filesystem::path& assets, int level);
    // The solution lengths of a solutions file ({"1": "right,up", ...}); a missing or unreadable
    // file, or a level without an entry, gives 0.
    static std::vector<int> LoadShortestMoves(const std::filesystem::path& file, int levelCount);
};

}  // namespace Zentrel
