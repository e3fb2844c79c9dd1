#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class InputAction;
}

namespace Zentrel {

// Routes the actions of the "PlayerAids" map, which sits beside the game's three maps in the
// action asset: Redo plays the last undone turn again, Hint asks for the next move of a
// shortest solution. Both rest, as the game screen's buttons do, while a level opens or closes,
// while the menu is open and in the editor's edit mode.
class PlayerAidsInput : public Engine::Component {
public:
    static constexpr const char* mapName = "PlayerAids";

    void Start() override;
    void OnDestroy() override;

    static void RedoAction();
    static void HintAction();

private:
    static bool Resting();
    std::vector<std::pair<Engine::InputAction*, int>> subscriptions_;
};

}  // namespace Zentrel
