/*
 * Lets the editor change the move budget by one heart per click, and tints the button's sprites
 * for each state. Hover and press are ignored while the UI context is current, and the collider is
 * switched off when the menu reports itself open. A release reads the count from the heart
 * container and writes the new one back, so no count is kept here.
 */
#include "game/menus/GameButtonMoveOperation.h"

#include <algorithm>

#include "game/input/InputContext.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelAnimation.h"

namespace Zentrel {

void GameButtonMoveOperation::Tint(Engine::Rgba c) {
    for (auto& v : visuals)
        if (v) v->color = c;
}

void GameButtonMoveOperation::SetCollider(bool menuOpen) {
    if (operationCollider) operationCollider->SetEnabled(!menuOpen);
}

void GameButtonMoveOperation::Start() {
    ComponentButton::Start();
    Engine::Ref<GameButtonMoveOperation> self(this);
    menuChange_ = LayerMenu::OnMenuChange.Subscribe([self](bool open) {
        if (self) self->SetCollider(open);
    });
}

void GameButtonMoveOperation::OnDestroy() {
    LayerMenu::OnMenuChange.Unsubscribe(menuChange_);
}

void GameButtonMoveOperation::OnEnter() {
    if (InputContextState::current == InputContext::UIContext) return;
    isHovering = true;
    if (interactable()) {
        HoverButton();
        OnSelect();
    }
}

void GameButtonMoveOperation::OnDown() {
    if (InputContextState::current == InputContext::UIContext) return;
    isPressing = true;
    if (!UIManager::isMenuMoving && interactable() && !LevelAnimation::isLevelLoading)
        PopButton(0.9f);
}

void GameButtonMoveOperation::OnUp() {
    isPressing = false;
    if (UIManager::isMenuMoving || LevelAnimation::isLevelLoading) return;
    PopButton(1);
    if (!isHovering || !heartContainer) return;
    const int n = heartContainer->GetActiveMoveCount();
    // The clamp keeps the ends in place: at 5 a plus gives 6 and is set back to 5, at 1 a minus
    // gives 0 and is set back to 1.
    heartContainer->SetMoveSprites(std::clamp(n + operation, 1, 5));
    PlayInteractSFX();
}

}  // namespace Zentrel
