/*
 * Polls EditorHistory on each Update and touches the button only when availability changed; redo
 * picks the direction here and in Act.
 */
#include "game/sandbox/SandboxButtonHistory.h"

#include "game/sandbox/EditorHistory.h"

namespace Zentrel {

void SandboxButtonHistory::Update() {
    const bool can = redo ? EditorHistory::CanRedo() : EditorHistory::CanUndo();
    if (can != interactable()) SetInteractable(can);
}

void SandboxButtonHistory::Act() {
    if (redo)
        EditorHistory::Redo();
    else
        EditorHistory::Undo();
}

}  // namespace Zentrel
