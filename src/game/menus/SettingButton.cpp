/*
 * Hands a press to the linked settings area; with none linked, nothing happens.
 */
#include "game/menus/SettingButton.h"

#include "game/menus/AreaSettings.h"

namespace Zentrel {

void SettingButton::DoAction() {
    if (area) area->Press(*this);
}

}  // namespace Zentrel
