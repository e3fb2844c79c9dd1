#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/GameStateData.h"

namespace Zentrel {

class MovementManager;

// One snapshot per accepted turn, taken at the start of the turn; undo restores the last one.
class UndoManager : public Engine::Component {
public:
    Engine::Ref<MovementManager> movementManager;
    std::vector<GameStateData> undoableMoves;

    void SaveUndo(int moveCount, Engine::Vec2 leftCharacterPosition,
                  Engine::Vec2 rightCharacterPosition);
    void MakeUndo();
    void ClearUndoList() { undoableMoves.clear(); }
};

}  // namespace Zentrel
