#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/GameStateData.h"

namespace Zentrel {

class MovementManager;

// Keeps the level's start and restores it.
class ReplayManager : public Engine::Component {
public:
    Engine::Ref<MovementManager> movementManager;
    GameStateData resetStateData;

    void Init();
    void MakeReplay();
};

}  // namespace Zentrel
