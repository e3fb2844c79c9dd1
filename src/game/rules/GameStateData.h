#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace Zentrel {

class Interactable;

// One snapshot for undo and restart: the budget, both characters' positions and the pickups that
// had acted when it was taken (not owned).
struct GameStateData {
    int MoveCount = 0;
    Engine::Vec2 LeftCharacterPosition{};
    Engine::Vec2 RightCharacterPosition{};
    std::optional<std::vector<Engine::Ref<Interactable>>> Interactables;

    GameStateData() = default;
    GameStateData(int moveCount, Engine::Vec2 left, Engine::Vec2 right,
                  std::optional<std::vector<Engine::Ref<Interactable>>> interactables)
        : MoveCount(moveCount),
          LeftCharacterPosition(left),
          RightCharacterPosition(right),
          Interactables(std::move(interactables)) {}
};

}  // namespace Zentrel
