/*
 * Adds one move to the budget when first touched, hides the pickup and plays its sound.
 */
#include "game/rules/ExtraMove.h"

#include "game/flow/Director.h"
#include "game/presentation/AudioManager.h"
#include "game/rules/MovementManager.h"

namespace Zentrel {

void ExtraMove::Interact() {
    if (interactedOnce) return;
    // Later touches do nothing until ResetInteractable clears this.
    interactedOnce = true;
    VisualInteract();
    if (Director::instance && Director::instance->movementManager)
        Director::instance->movementManager->AddMove(1);
    if (AudioManager::instance) AudioManager::instance->PlaySFX(interactSFX, side, false);
}

}  // namespace Zentrel
