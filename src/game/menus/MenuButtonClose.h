#pragma once

#include "game/menus/MenuButton.h"

namespace Zentrel {

// Quits the game, a moment after the click so that the click is seen and heard. Everything the
// game keeps is written when it changes, so nothing is left to save.
class MenuButtonClose : public MenuButton {
public:
    bool hasQuitted = false;
    static constexpr float kQuitDelay = 0.075f;  // seconds of real time

    void OnUp() override;
};

}  // namespace Zentrel
