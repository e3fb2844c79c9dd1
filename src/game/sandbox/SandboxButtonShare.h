#pragma once

#include "game/menus/ComponentButton.h"

namespace Zentrel {

// The editor's side buttons that act on the level as a whole (its code, the player's own
// levels): they pop on press, act on a release while still hovered, and only while the editor
// edits, no menu moves and the main menu is closed.
//
// Each answers its own action of the editor's map too (a key and a pad button), pressed and let
// go as a click would, so that keys and pads reach it.
class SandboxButtonShare : public ComponentButton {
public:
    void OnDown() override;
    void OnUp() override;
    void Update() override;

protected:
    virtual void Act() = 0;
    // "Sandbox/MyLevels" and the like; none for a button whose keys another component answers.
    virtual const char* ActionName() const = 0;

private:
    // The router's actions come and go with it: the button takes up the ones there now.
    const void* listening_ = nullptr;
};

}  // namespace Zentrel
