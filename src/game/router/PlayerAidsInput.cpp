#include "game/router/PlayerAidsInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "game/flow/Director.h"
#include "game/menus/PlayerAids.h"
#include "game/presentation/LevelAnimation.h"
#include "game/router/InputManager.h"
#include "game/services/SolutionReplay.h"
#include "game/state/PlayState.h"

namespace Zentrel {

void PlayerAidsInput::Start() {
    if (auto* router = Engine::Runtime::scene().FindObjectOfType<InputManager>())
        input_ = &router->inputSystem();
    Engine::Ref<PlayerAidsInput> self(this);
    moveSubscription_ = InputManager::OnMove.Subscribe([self](Engine::Vec2) {
        if (self && ClosingSolvedLevel()) self->skipClose_ = true;
    });
    if (!InputManager::controls) return;
    Engine::InputActionMap* map = InputManager::controls->asset().FindActionMap(mapName);
    if (!map) return;  // an asset without the aids: the game plays on without them
    auto subscribe = [this, map](const char* name, bool onStart, auto handler) {
        if (Engine::InputAction* action = map->FindAction(name)) {
            Engine::ActionEvent& event = onStart ? action->started : action->canceled;
            subscriptions_.push_back({action, &event, event.Add(handler)});
        }
    };
    subscribe("Redo", true, [](const Engine::CallbackContext&) { RedoAction(); });
    subscribe("Hint", true, [](const Engine::CallbackContext&) { HintAction(); });
    // The router hears the same Z first (its map comes first) and leaves it alone when the
    // modifiers are down; the release ends the chord after the router has let it pass too.
    subscribe("RedoChord", true, [](const Engine::CallbackContext&) {
        if (!ChordModifiersHeld()) return;
        chordHeld_ = true;
        RedoAction();
    });
    subscribe("RedoChord", false, [](const Engine::CallbackContext&) { chordHeld_ = false; });
}

void PlayerAidsInput::OnDestroy() {
    InputManager::OnMove.Unsubscribe(moveSubscription_);
    // The router's asset may already be gone at the end of the run.
    for (const Subscription& s : subscriptions_)
        if (InputManager::controls && InputManager::controls->Contains(s.action))
            s.event->Remove(s.handle);
    subscriptions_.clear();
    input_ = nullptr;
    chordHeld_ = false;
}

void PlayerAidsInput::Update() {
    if (!skipClose_) return;
    if (PlayState::collectedDiamonds < 2) {
        skipClose_ = false;  // the next level has started
        return;
    }
    // The move may come while the characters still settle, before the closing has begun.
    if (Closing::closing && Closing::closing->IsActive() && !Closing::closing->IsComplete()) {
        skipClose_ = false;
        Closing::KillSequence(true);
    }
}

bool PlayerAidsInput::ClosingSolvedLevel() {
    return Director::gameMode == GameMode::Game && PlayState::collectedDiamonds >= 2 &&
           LevelAnimation::isLevelLoading && !SolutionReplay::IsRunning();
}

bool PlayerAidsInput::ChordModifiersHeld() {
    if (!input_) return false;
    const Engine::Keyboard& k = input_->keyboard();
    return (k.IsPressed(Engine::Key::LeftCtrl) || k.IsPressed(Engine::Key::RightCtrl)) &&
           (k.IsPressed(Engine::Key::LeftShift) || k.IsPressed(Engine::Key::RightShift));
}

bool PlayerAidsInput::TakesUndoPress() {
    return ChordModifiersHeld();
}

void PlayerAidsInput::RedoAction() {
    PlayerAids::Redo();
}

void PlayerAidsInput::HintAction() {
    PlayerAids::Hint();
}

}  // namespace Zentrel
