/*
 * Connects two actions of the asset to the redo manager and the hint service. Start subscribes to
 * the moment each action starts and keeps the handles, so that OnDestroy can take them back.
 * InputManager::controls has to exist by the time Start runs, or nothing is subscribed.
 */
#include "game/input/PlayerAidsInput.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "game/flow/Director.h"
#include "game/input/InputManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/RedoManager.h"
#include "game/services/HintService.h"
#include "game/services/SolutionReplay.h"

namespace Zentrel {

void PlayerAidsInput::Start() {
    if (!InputManager::controls) return;
    Engine::InputActionMap* map = InputManager::controls->asset().FindActionMap(mapName);
    if (!map) return;  // an asset without the aids: the game plays on without them
    auto subscribe = [this, map](const char* name, void (*handler)()) {
        // An action missing from the map is passed over, and the other one is still subscribed.
        if (Engine::InputAction* action = map->FindAction(name))
            subscriptions_.emplace_back(
                action,
                action->started.Add([handler](const Engine::CallbackContext&) { handler(); }));
    };
    subscribe("Redo", &PlayerAidsInput::RedoAction);
    subscribe("Hint", &PlayerAidsInput::HintAction);
}

void PlayerAidsInput::OnDestroy() {
    // The router's asset may already be gone at the end of the run.
    for (auto& [action, handle] : subscriptions_)
        if (InputManager::controls && InputManager::controls->Contains(action))
            action->started.Remove(handle);
    subscriptions_.clear();
}

// One of the four conditions is enough. The handlers ask at each press, so a change of state needs
// no new subscription.
bool PlayerAidsInput::Resting() {
    return LevelAnimation::isLevelLoading ||
           InputManager::currentContext == InputContext::UIContext ||
           Director::gameMode == GameMode::SandboxEdit || SolutionReplay::IsRunning();
}

void PlayerAidsInput::RedoAction() {
    // The director and its redo manager are looked up at the press, so either may come or go after
    // Start.
    if (Resting() || !Director::instance || !Director::instance->redoManager) return;
    Director::instance->redoManager->Redo();
}

void PlayerAidsInput::HintAction() {
    if (Resting() || !HintService::instance) return;
    HintService::instance->Request();
}

}  // namespace Zentrel
