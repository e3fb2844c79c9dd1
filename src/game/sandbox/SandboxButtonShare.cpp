#include "game/sandbox/SandboxButtonShare.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/input/InputManager.h"
#include "game/input/InputMaster.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"

namespace Zentrel {

namespace {

bool Refused() {
    return UIManager::isMenuMoving || LevelAnimation::isLevelLoading ||
           InputContextState::current == InputContext::UIContext ||
           Director::gameMode != GameMode::SandboxEdit;
}

}  // namespace

void SandboxButtonShare::Update() {
    InputMaster* controls = InputManager::controls.get();
    if (!controls || listening_ == controls || !ActionName()) return;
    listening_ = controls;
    Engine::InputAction* action = controls->asset().FindAction(ActionName());
    if (!action) return;
    // The handlers outlive neither the action nor, in effect, the button: they do nothing once it
    // has gone.
    Engine::Ref<SandboxButtonShare> self(this);
    action->started.Add([self](const Engine::CallbackContext&) {
        if (!self || Refused()) return;
        self->OnEnter();
        self->OnDown();
    });
    action->canceled.Add([self](const Engine::CallbackContext&) {
        if (!self || !self->isPressing) return;
        self->OnUp();
        self->OnExit();
    });
}

void SandboxButtonShare::OnDown() {
    ComponentButton::OnDown();
    if (!Refused() && interactable()) PopButton(0.9f);
}

void SandboxButtonShare::OnUp() {
    ComponentButton::OnUp();
    if (Refused() || !isHovering || !interactable()) return;
    PopButton(1);
    Act();
    PlayInteractSFX();
}

}  // namespace Zentrel
