/*
 * Connects the undo and redo actions of the input asset to the editor history for as long as the
 * component lives. Start keeps an entry for each handler it adds, and OnDestroy uses these to take
 * them off again.
 */
#include "game/router/EditorHistoryInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "game/router/InputManager.h"
#include "game/sandbox/EditorHistory.h"

namespace Zentrel {

void EditorHistoryInput::Start() {
    if (auto* router = Engine::Runtime::scene().FindObjectOfType<InputManager>())
        input_ = &router->inputSystem();
    if (!InputManager::controls) return;
    Engine::InputActionMap* map = InputManager::controls->asset().FindActionMap(mapName);
    if (!map) return;  // an asset without the map: the side buttons still undo
    auto subscribe = [this, map](const char* name, auto handler) {
        if (Engine::InputAction* action = map->FindAction(name))
            subscriptions_.push_back({action, &action->started, action->started.Add(handler)});
    };
    // Ctrl and Shift held together turn this action into a redo, so a chord that also triggers
    // Undo does not step back. If Start found no router, the modifiers read as not held.
    subscribe("Undo", [this](const Engine::CallbackContext&) {
        if (ChordModifiersHeld())
            EditorHistory::Redo();
        else
            EditorHistory::Undo();
    });
    subscribe("Redo", [](const Engine::CallbackContext&) { EditorHistory::Redo(); });
}

void EditorHistoryInput::OnDestroy() {
    // The stored event pointer leads into the action, so it is followed only while the current
    // controls still contain that action.
    for (const Subscription& s : subscriptions_)
        if (InputManager::controls && InputManager::controls->Contains(s.action))
            s.event->Remove(s.handle);
    subscriptions_.clear();
    input_ = nullptr;
}

bool EditorHistoryInput::ChordModifiersHeld() const {
    if (!input_) return false;
    const Engine::Keyboard& k = input_->keyboard();
    return (k.IsPressed(Engine::Key::LeftCtrl) || k.IsPressed(Engine::Key::RightCtrl)) &&
           (k.IsPressed(Engine::Key::LeftShift) || k.IsPressed(Engine::Key::RightShift));
}

}  // namespace Zentrel
