/*
 * Tells the board host when a diamond is taken and when a reset gives it back.
 */
#include "game/rules/Diamond.h"

#include "game/rules/BoardHost.h"

namespace Zentrel {

void Diamond::Interact() {
    if (interactedOnce) return;
    interactedOnce = true;
    VisualInteract();
    if (BoardHost* host = BoardHost::current)
        host->DiamondTaken(interactSFX, secondInteractSFX, side, success);
}

void Diamond::ResetInteractable() {
    // A diamond that was not taken has nothing to give back.
    if (BoardHost* host = BoardHost::current; host && interactedOnce) host->DiamondGivenBack();
    Interactable::ResetInteractable();
}

}  // namespace Zentrel
