#include "game/menus/SettingButton.h"

#include "game/menus/AreaSettings.h"

namespace Zentrel {

void SettingButton::OnPointerDown() {
    // A press is the pointer taking over: the line it lands on is the one pressed.
    if (!isHovering) OnEnter();
    OnDown();
}

void SettingButton::DoAction() {
    if (area) area->Press(*this);
}

}  // namespace Zentrel
