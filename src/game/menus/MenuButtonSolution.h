#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

// The level select's way to a solved level's best solution: it plays the solution back on the
// board (the menu folds away first). Usable while the level shown has a best solution recorded.
class MenuButtonSolution : public MenuButton {
public:
    // The buttons above it, in the order up should try them (the level arrows); when none is
    // usable, up leads to the menu's top row.
    std::vector<Engine::Ref<ComponentButton>> above;

    void Update() override;

protected:
    void DoAction() override;
};

}  // namespace Zentrel
