#pragma once

#include "game/menus/HoldFillButton.h"

namespace Zentrel {

// Restart: held for the fill time, then released over the button, it restarts the level with a
// spin of the button.
class GameButtonReplay : public HoldFillButton {
public:
    bool isRestarted = false;

    void OnDown() override;
    void OnUp() override;
    // Also turns the button back.
    void CancelHold() override;
    void ResetTransform();
    void RestartLevel(int targetRotation);
};

}  // namespace Zentrel
