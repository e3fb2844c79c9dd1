#pragma once

#include "game/menus/ComponentButton.h"

namespace Zentrel {

// The editor's side buttons that act on the level as a whole (its code, the player's own
// levels): they pop on press, act on a release while still hovered, and only while the editor
// edits, no menu moves and the main menu is closed. The keys and pad buttons of "My levels", copy
// and paste are the input router's, which presses and lets them go as a click would.
class SandboxButtonShare : public ComponentButton {
public:
    void OnDown() override;
    void OnUp() override;

protected:
    virtual void Act() = 0;
};

}  // namespace Zentrel
