#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "game/board/GameLevel.h"
#include "solver/PieceText.h"

namespace Zentrel {

class LevelEditorFactory;

// Raised when neither the chosen shipped level nor level 1 can be started.
class LevelLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Chooses the level of a game scene, clears the scene, reads a level's text into pieces and writes
// the scene's pieces back into text.
class LevelGameBuilder : public Engine::Component {
public:
    // The shipped levels, level n at index n - 1; a level that failed to load is none, with its
    // message in levelErrors at the same index.
    std::vector<std::optional<GameLevel>> levels;
    std::vector<std::string> levelErrors;
    const LevelEditorFactory* levelEditorFactory = nullptr;
    bool customLevel = false;
    bool currentScene = false;
    int customLevelIndex = 1;
    std::optional<GameLevel> customGameLevel;
    // The board the level text fills, cell by cell.
    int width = Solver::PieceText::kColumns;
    int height = Solver::PieceText::kRows;

    Engine::Vec2 halfGrid() const { return {width * 0.5f, height * 0.5f}; }

    void Init(int& currentLevelIndex, GameLevel& currentGameLevel);
    void ResetScene();
    void LoadLevel(const GameLevel* currentGameLevel);
    // None when two pieces stand on the same key; the error is logged.
    std::optional<std::string> CalculateEntityData() const;
};

}  // namespace Zentrel
