#include "game/rules/ReplayManager.h"

#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/rules/Character.h"
#include "game/rules/Interactable.h"
#include "game/rules/MovementManager.h"
#include "game/rules/Transporter.h"
#include "game/rules/Triangle.h"
#include "game/utils/DebugUtils.h"

namespace Zentrel {

void ReplayManager::Init() {
    if (!movementManager) return;
    resetStateData.MoveCount = movementManager->move;
    if (movementManager->leftCharacter)
        resetStateData.LeftCharacterPosition = movementManager->leftCharacter->Position2D();
    if (movementManager->rightCharacter)
        resetStateData.RightCharacterPosition = movementManager->rightCharacter->Position2D();
    Halvek::Utils::DebugUtils::LogReady(">ReplayManager.Init()</color>");
}

void ReplayManager::MakeReplay() {
    if (!movementManager) return;
    movementManager->SetMove(resetStateData.MoveCount);
    movementManager->SetLeftCharacter(resetStateData.LeftCharacterPosition);
    movementManager->SetRightCharacter(resetStateData.RightCharacterPosition);
    // Pickups own their cells: the triangles step out of theirs first (a registration may be
    // stale, or stand where a pickup comes back), the pickups and transporters come back, and
    // then each triangle takes the cell it stands in again if that is free.
    for (auto& e : Finder::allEntities)
        if (auto* t = dynamic_cast<Triangle*>(e.Get())) GridSystem::RemoveEntityFromItsCell(*t);
    for (auto& e : Finder::allEntities)
        if (auto* i = dynamic_cast<Interactable*>(e.Get())) i->ResetInteractable();
    for (auto& e : Finder::allEntities)
        if (auto* t = dynamic_cast<Transporter*>(e.Get())) t->ResetTransporter();
    for (auto& e : Finder::allEntities)
        if (auto* t = dynamic_cast<Triangle*>(e.Get())) t->ResetEnemy();
}

}  // namespace Zentrel
