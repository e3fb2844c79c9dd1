#pragma once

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

protected:
    void DoAction() override;
};

}  // namespace Zentrel
