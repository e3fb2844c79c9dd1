#include "game/rules/UndoManager.h"

#include <algorithm>

#include "game/board/Finder.h"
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
    // Triangles first: they take their cells back before the pickups ask for theirs.
    for (auto& e : Finder::allEntities)
        if (auto* t = dynamic_cast<Triangle*>(e.Get())) t->UndoMove();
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
    undoableMoves.pop_back();
}

}  // namespace Zentrel
