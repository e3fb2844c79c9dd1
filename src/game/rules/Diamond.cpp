/*
 * Counts a diamond once per attempt and takes it back on reset.
 */
#include "game/rules/Diamond.h"

#include "game/flow/LevelManager.h"

namespace Zentrel {

void Diamond::Interact() {
    if (interactedOnce) return;
    interactedOnce = true;
    VisualInteract();
    LevelManager::CollectDiamond(interactSFX, secondInteractSFX, side, success);
}

void Diamond::ResetInteractable() {
    // Must come before the base call, which clears the flag.
    if (interactedOnce) LevelManager::AddDiamonds(-1);
    Interactable::ResetInteractable();
}

}  // namespace Zentrel
