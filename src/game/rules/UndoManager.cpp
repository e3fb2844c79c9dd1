#include "game/rules/UndoManager.h"

#include <algorithm>

#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/rules/Interactable.h"
#include "game/rules/MovementManager.h"
#include "game/rules/Transporter.h"
#include "game/rules/Triangle.h"

namespace Zentrel {

void UndoManager::SaveUndo(int moveCount, Engine::Vec2 left, Engine::Vec2 right) {
    std::vector<Engine::Ref<Interactable>> taken;
    for (auto& e : Finder::allEntities)
        if (auto* i = dynamic_cast<Interactable*>(e.Get()); i && i->interactedOnce)
            taken.emplace_back(i);
    undoableMoves.emplace_back(moveCount, left, right, std::move(taken));
}

void UndoManager::MakeUndo() {
    if (undoableMoves.empty() || !movementManager) return;
    const GameStateData s = undoableMoves.back();
    movementManager->SetMove(s.MoveCount);
    movementManager->SetLeftCharacter(s.LeftCharacterPosition);
    movementManager->SetRightCharacter(s.RightCharacterPosition);
    // Pickups own their cells: the triangles step out of theirs first (a registration may be
    // stale, or stand where a pickup comes back), the pickups and transporters come back, and
    // then each triangle takes the cell it stands in again if that is free.
    for (auto& e : Finder::allEntities)
        if (auto* t = dynamic_cast<Triangle*>(e.Get())) GridSystem::RemoveEntityFromItsCell(*t);
    for (auto& e : Finder::allEntities) {
        auto* i = dynamic_cast<Interactable*>(e.Get());
        if (!i) continue;
        bool keep = s.Interactables &&
                    std::any_of(s.Interactables->begin(), s.Interactables->end(),
                                [i](const Engine::Ref<Interactable>& r) { return r.Get() == i; });
        if (!keep) i->ResetInteractable();
    }
    for (auto& e : Finder::allEntities)
        if (auto* t = dynamic_cast<Transporter*>(e.Get())) t->ResetTransporter();
    for (auto& e : Finder::allEntities)
        if (auto* t = dynamic_cast<Triangle*>(e.Get())) t->UndoMove();
    undoableMoves.pop_back();
}

}  // namespace Zentrel
