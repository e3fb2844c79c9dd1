#include "game/sandbox/LayerSandbox.h"

#include <algorithm>

#include "engine/core/TransformTweens.h"
#include "engine/input/InputAction.h"
#include "engine/tween/TweenManager.h"
#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/input/InputManager.h"
#include "game/input/InputPrompt.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/SandboxButtonEntity.h"

namespace Zentrel {

void LayerSandbox::SetSelectedButton(ComponentButton* button) {
    selectedButton_ = button;
    for (auto& other : _allEntityButtons)
        if (other && other.Get() != button) other->OnExit();
}

SandboxButtonEntity* LayerSandbox::SelectedEntity() {
    return dynamic_cast<SandboxButtonEntity*>(selectedButton_.Get());
}

void LayerSandbox::Awake() {
    _allEntityButtons = allEntityButtons;
}

void LayerSandbox::Start() {
    if (Director::gameMode == GameMode::Game) return;
    UIManager::currentLayer = this;
    OpenEditorMenu(nullptr);
}

void LayerSandbox::OnDestroy() {
    if (_allEntityButtons == allEntityButtons) _allEntityButtons.clear();
}

ComponentButton* LayerSandbox::PlayPauseButton() const {
    return sideButtons.empty() ? nullptr : sideButtons.back().Get();
}

void LayerSandbox::ResetPlayPause() {
    if (ComponentButton* playPause = PlayPauseButton()) playPause->ResetButton();
}

namespace {

// The entry a direction leads to from the selected one, when it can take the selection.
ComponentButton* Neighbour(Engine::Vec2 direction) {
    ComponentButton* selected = LayerSandbox::selectedButton().Get();
    if (!selected) return nullptr;
    auto it = selected->navigationButtons.find(direction);
    if (it == selected->navigationButtons.end() || !it->second || !it->second->interactable())
        return nullptr;
    return it->second;
}

}  // namespace

void LayerSandbox::SelectAction(const Engine::CallbackContext& context) {
    if (UIManager::isMenuMoving || Director::gameMode != GameMode::SandboxEdit) return;
    // The menu's own Select reaches this layer too; it belongs to the main menu.
    if (!InputManager::sandboxActionMap || context.actionMap() != InputManager::sandboxActionMap)
        return;
    const Engine::Vec2 direction = context.ReadValue<Engine::Vec2>();
    if (!Neighbour(direction)) return;
    if (context.action().IsInProgress())
        HoldAction(direction, 0.2f, context);
    else if (holdTween)
        holdTween->Kill();
}

void LayerSandbox::HoldAction(Engine::Vec2 direction, float repeatRate,
                              const Engine::CallbackContext& context) {
    if (!context.action().IsInProgress()) {
        if (holdTween) holdTween->Kill();
        return;
    }
    ComponentButton* next = Neighbour(direction);
    if (!next) return;
    next->OnEnter();
    next->OnSelect();
    if (holdTween) holdTween->Kill();
    const float r = std::clamp(repeatRate - repeatRate / 3, 0.075f, 0.2f);
    Engine::Ref<LayerSandbox> self(this);
    holdTween = Engine::TweenManager::Get().DelayedCall(
        repeatRate,
        [self, direction, r, context] {
            if (self) self->HoldAction(direction, r, context);
        },
        true);
}

void LayerSandbox::PlayPauseDownAction() {
    if (ComponentButton* b = PlayPauseButton()) {
        b->OnEnter();
        b->OnDown();
    }
}

void LayerSandbox::PlayPauseUpAction() {
    if (ComponentButton* b = PlayPauseButton()) {
        b->OnUp();
        b->OnExit();
    }
}

void LayerSandbox::ChangeButtonSize(ComponentButton& button, Engine::Vec2 target, float time,
                                    Engine::Ease ease, float delay) {
    // The button's prompt comes and goes with it.
    if (button.prompt) {
        Engine::Ref<InputPrompt> prompt = button.prompt;
        const bool show = target.x == 1;
        if (delay <= 0)
            prompt->ChangePromptVisibility(show);
        else
            Engine::TweenManager::Get().DelayedCall(delay, [prompt, show] {
                if (prompt) prompt->ChangePromptVisibility(show);
            });
    }
    Engine::Transform& t =
        button.rectTransform ? button.rectTransform->transform() : button.transform();
    if (time <= 0 && delay <= 0) {
        Engine::TransformTweens::Kill(t);
        t.SetLocalScale({target.x, target.y, 0});
        return;
    }
    Engine::TransformTweens::Scale(t, {target.x, target.y, 0}, time)->SetEase(ease).SetDelay(delay);
}

void LayerSandbox::OpenEditorMenu(ComponentButton* playPauseButton) {
    UIManager::isMenuMoving = true;
    float delay = 0;
    for (auto it = sideButtons.rbegin(); it != sideButtons.rend(); ++it) {
        if (!*it || it->Get() == playPauseButton) continue;
        ChangeButtonSize(**it, {1, 1}, buttonTime, Engine::Ease::OutBack, delay);
        delay += 0.125f;
    }
    Engine::TweenManager::Get().DelayedCall(delay + buttonTime, [] {
        // With nothing chosen yet, the first entry becomes the selection.
        if (!selectedButton_ && !_allEntityButtons.empty() && _allEntityButtons.front()) {
            _allEntityButtons.front()->OnEnter();
            _allEntityButtons.front()->OnSelect();
        }
        // The main menu may have begun to open meanwhile (its closing ends before this opening
        // does): its own move is not over.
        if (InputContextState::current != InputContext::UIContext) UIManager::isMenuMoving = false;
    });
}

void LayerSandbox::CloseEditorMenu(ComponentButton* playPauseButton) {
    UIManager::isMenuMoving = true;
    float delay = 0;
    for (auto& b : sideButtons) {
        if (!b || b.Get() == playPauseButton) continue;
        ChangeButtonSize(*b, {0, 0}, buttonTime, Engine::Ease::InBack, delay);
        delay += 0.125f;
    }
    Engine::TweenManager::Get().DelayedCall(delay + buttonTime, [] {
        // In the editor the main menu that caused the closing ends the move itself.
        if (Director::gameMode == GameMode::SandboxPlay) UIManager::isMenuMoving = false;
    });
}

}  // namespace Zentrel
