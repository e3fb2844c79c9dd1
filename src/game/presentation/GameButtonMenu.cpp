#include "game/presentation/GameButtonMenu.h"

#include "game/menus/UIManager.h"

namespace Zentrel {

void GameButtonMenu::OnDown() {
    isPressing = true;
    if (interactable()) PopButton(0.9f);
}

// The main menu layer joins the UI manager with the menus; until it is there the release only
// pops and clicks.
void GameButtonMenu::OnUp() {
    isPressing = false;
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    if (isHovering) PlayInteractSFX();
}

}  // namespace Zentrel
