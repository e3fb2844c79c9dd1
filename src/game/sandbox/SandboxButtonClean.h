#pragma once

#include "game/menus/HoldFillButton.h"

namespace Zentrel {

// The editor's third side button: held for fillTime it empties the board. Its ring fills while
// it is held and drains when it is let go.
class SandboxButtonClean : public HoldFillButton {
public:
    void OnDown() override;
    void OnUp() override;
};

}  // namespace Zentrel
