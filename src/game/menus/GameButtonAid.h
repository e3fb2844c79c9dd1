#pragma once

#include "game/menus/ComponentButton.h"

namespace Zentrel {

// The pointer's way to the player aids, beside the undo button: redo plays the last undone turn
// again, hint asks for the next move. Like the undo and restart buttons they shrink away while
// the menu is open and in the editor's edit mode; redo looks disabled while there is nothing to
// redo.
class GameButtonAid : public ComponentButton {
public:
    enum class Aid { Redo, Hint };
    Aid aid = Aid::Redo;
    float showTime = 0.25f;

    void OnDestroy() override;
    void Update() override;
    void OnDown() override;
    void OnUp() override;

private:
    bool Resting() const;
    void Show(bool shown);

    bool shown_ = true;
};

}  // namespace Zentrel
