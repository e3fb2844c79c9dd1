#include "game/menus/SettingButton.h"

#include "game/input/InputManager.h"
#include "game/menus/AreaSettings.h"

namespace Zentrel {

namespace {

bool PointerInUse() {
    const InputDevice d = InputManager::currentInputDevice;
    return d == InputDevice::Mouse || d == InputDevice::Touch;
}

}  // namespace

void SettingButton::OnPointerEnter() {
    if (PointerInUse()) OnEnter();
}

void SettingButton::OnPointerExit() {
    if (PointerInUse()) OnExit();
}

void SettingButton::OnPointerDown() {
    // A press is the pointer taking over: the line it lands on is the one pressed.
    if (!isHovering) OnEnter();
    OnDown();
}

void SettingButton::DoAction() {
    if (area) area->Press(*this);
}

}  // namespace Zentrel
