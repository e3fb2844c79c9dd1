/*
 * Gathers the wall locks on the trigger's half of the board when it is initialised, opens them all
 * at the first interaction and closes them again on reset.
 */
#include "game/rules/WallInteractableTrigger.h"

#include "engine/core/Runtime.h"
#include "game/rules/BoardHost.h"
#include "game/rules/WallInteractable.h"

namespace Zentrel {

void WallInteractableTrigger::Init(Engine::Vec2 position) {
    GridEntity::Init(position);
    interactableWalls.clear();
    for (WallInteractable* lock : Engine::Runtime::scene().FindObjectsOfType<WallInteractable>()) {
        // A lock at x = 0 counts with side 1: x = -1 goes to side -1, x = 0 or 2 to side 1.
        float x = lock->Position2D().x;
        if ((side == -1 && x < 0) || (side == 1 && x >= 0)) interactableWalls.emplace_back(lock);
    }
}

void WallInteractableTrigger::Interact() {
    if (interactedOnce) return;
    interactedOnce = true;
    VisualInteract();
    for (auto& lock : interactableWalls)
        if (lock) lock->UnlockWall();
    if (BoardHost* host = BoardHost::current) {
        host->PlaySound(interactSFX, side);
        host->Achieve(kWallTriggerAchievement);
    }
}

void WallInteractableTrigger::ResetInteractable() {
    Interactable::ResetInteractable();
    for (auto& lock : interactableWalls)
        if (lock) lock->LockWall();
}

}  // namespace Zentrel
