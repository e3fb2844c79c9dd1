/*
 * Filters pointer, press and highlight events for the menu's buttons before a derived button acts.
 * Hover counts only while mouse or touch is the current device, and a release runs DoAction only
 * with isHovering set and no menu moving. Highlighting is shared through LayerMenu's static
 * selectedButton and lastSelected.
 */
#include "game/menus/MenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "game/input/InputContext.h"
#include "game/input/InputState.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

namespace {

bool PointerInUse() {
    const InputDevice d = InputState::currentInputDevice;
    return d == InputDevice::Mouse || d == InputDevice::Touch;
}

}  // namespace

void MenuButton::OnPointerEnter() {
    if (PointerInUse()) OnEnter();
}

void MenuButton::OnPointerExit() {
    if (PointerInUse()) OnExit();
}

void MenuButton::OnPointerDown() {
    // Enters without the device test, since the pop in OnDown and the action in OnUp both depend
    // on isHovering.
    if (!isHovering) OnEnter();
    OnDown();
}

void MenuButton::OnDown() {
    ComponentButton::OnDown();
    if (!UIManager::isMenuMoving && interactable() && isHovering) PopButton(0.9f);
}

void MenuButton::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    if (!isHovering) return;
    DoAction();
    PlayInteractSFX();
}

void MenuButton::OnSelect() {
    ComponentButton::OnSelect();
    LayerMenu::selectedButton = this;
    LayerMenu::lastSelected = this;
}

void MenuButton::OnDeselect() {
    ComponentButton::OnDeselect();
    LayerMenu::selectedButton = nullptr;
}

void MenuButton::PopButton(float target) {
    if (InputContextState::current == InputContext::UIContext) ComponentButton::PopButton(target);
}

void MenuButton::ResetVisual() {
    if (!UIManager::isMenuMoving) ComponentButton::ResetVisual();
}

void MenuButton::ShowIcon(const std::string& sprite) {
    // A button with no first visual, or one without an Image, keeps its look.
    if (visualObjects.empty() || !visualObjects.front()) return;
    if (auto* image = visualObjects.front()->gameObject().GetComponent<Engine::Image>())
        image->sprite = sprite;
}

}  // namespace Zentrel
