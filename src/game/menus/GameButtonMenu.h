#pragma once

#include "game/menus/ComponentButton.h"

namespace Zentrel {

// Opens the main menu on a release over the button. The button itself grows into the menu's
// panel; its icon steps aside while the panel holds a row of buttons.
class GameButtonMenu : public ComponentButton {
public:
    void OnDown() override;
    void OnUp() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowIcon(bool menuOpen);
    size_t menuChange_ = 0;
};

}  // namespace Zentrel
