#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class ActionEvent;
class InputAction;
class InputSystem;
}  // namespace Engine

namespace Zentrel {

// Routes the actions of the "EditorHistory" map to the editor's undo and redo: Undo (Z, Ctrl+Z,
// the pad's left trigger; with Ctrl+Shift held, Z redoes) and Redo (Y, Ctrl+Y, the right
// trigger). The map has a pad button of its own for undo because the east button, the game's
// undo, is the editor's eraser. Both act only while the editor edits (EditorHistory says when).
class EditorHistoryInput : public Engine::Component {
public:
    static constexpr const char* mapName = "EditorHistory";

    void Start() override;
    void OnDestroy() override;

private:
    bool ChordModifiersHeld() const;

    struct Subscription {
        Engine::InputAction* action;
        Engine::ActionEvent* event;
        int handle;
    };
    std::vector<Subscription> subscriptions_;
    Engine::InputSystem* input_ = nullptr;
};

}  // namespace Zentrel
