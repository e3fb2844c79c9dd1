/*
 * Gives one move back the first time it is touched; the flag, set first, makes later calls do
 * nothing.
 */
#include "game/rules/ExtraMove.h"

#include "game/board/Finder.h"
#include "game/rules/BoardHost.h"
#include "game/rules/MovementManager.h"

namespace Zentrel {

void ExtraMove::Interact() {
    if (interactedOnce) return;
    interactedOnce = true;
    VisualInteract();
    if (Finder::movementManager) Finder::movementManager->AddMove(1);
    if (BoardHost* host = BoardHost::current) host->PlaySound(interactSFX, side);
}

}  // namespace Zentrel
