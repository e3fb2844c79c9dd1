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

// Builds the level it is given: clears the scene's pieces, reads a level's text into pieces, and
// writes the scene's pieces back into text. Which level is played is the game flow's choice.
class LevelGameBuilder : public Engine::Component {
public:
    const LevelEditorFactory* levelEditorFactory = nullptr;
    // The board the level text fills, cell by cell.
    int width = Solver::PieceText::kColumns;
    int height = Solver::PieceText::kRows;

    Engine::Vec2 halfGrid() const { return {width * 0.5f, height * 0.5f}; }

    // Destroys every piece of the scene at once.
    void ResetScene();
    void LoadLevel(const GameLevel* currentGameLevel);
    // None when two pieces stand on the same key; the error is logged.
    std::optional<std::string> CalculateEntityData() const;
};

}  // namespace Zentrel
