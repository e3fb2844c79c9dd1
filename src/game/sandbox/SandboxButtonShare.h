#pragma once

#include "game/menus/ComponentButton.h"

namespace Zentrel {

// The editor's side buttons that act on the level as a whole (its code, the player's own
// levels): they pop on press, act on a release while still hovered, and only while the editor
// edits, no menu moves and the main menu is closed.
class SandboxButtonShare : public ComponentButton {
public:
    void OnDown() override;
    void OnUp() override;

protected:
    virtual void Act() = 0;
};

}  // namespace Zentrel
