/*
 * Forwards a page button's events to its OwnLevelsPage: selection lights or unlights it, and a
 * release while hovered passes action and row to Act.
 */
#include "game/sandbox/SandboxButtonOwnLevel.h"

#include "game/menus/UIManager.h"
#include "game/sandbox/OwnLevelsPage.h"

namespace Zentrel {

void SandboxButtonOwnLevel::OnDown() {
    ComponentButton::OnDown();
    if (!UIManager::isMenuMoving && interactable()) PopButton(0.9f);
}

void SandboxButtonOwnLevel::OnSelect() {
    ComponentButton::OnSelect();
    if (page) page->Highlight(this);
}

void SandboxButtonOwnLevel::OnDeselect() {
    ComponentButton::OnDeselect();
    if (page) page->Unlight(this);
}

void SandboxButtonOwnLevel::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving || !isHovering || !interactable()) return;
    PopButton(1);
    PlayInteractSFX();
    // The button's pop and sound come first and happen even without a page.
    if (page) page->Act(action, row);
}

}  // namespace Zentrel
