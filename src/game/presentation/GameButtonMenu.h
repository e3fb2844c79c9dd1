#pragma once

#include "game/menus/ComponentButton.h"

namespace Zentrel {

// Opens the main menu on a release over the button.
class GameButtonMenu : public ComponentButton {
public:
    void OnDown() override;
    void OnUp() override;
};

}  // namespace Zentrel
