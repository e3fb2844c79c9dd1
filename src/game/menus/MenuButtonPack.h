#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

class PacksPage;

// A button of the level packs' page in the main menu, or the level select's way to it: open the
// page, play the pack of a row, go back to the game's own levels, show older or newer packs,
// close the page. Keys and pads reach it through the menu's navigation, as every menu button.
class MenuButtonPack : public MenuButton {
public:
    enum class Action { OpenPage, Play, Shipped, Older, Newer, Close };

    Engine::Ref<PacksPage> page;
    Action action = Action::Close;
    int row = 0;
    // The level select's opener: the arrows above it and the solution button beside it. Down
    // from an arrow leads to the solution button while it is usable, else here.
    std::vector<Engine::Ref<ComponentButton>> above;
    Engine::Ref<ComponentButton> beside;

    void Update() override;

protected:
    void DoAction() override;
};

}  // namespace Zentrel
