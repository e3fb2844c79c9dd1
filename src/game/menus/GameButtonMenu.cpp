/*
 * Turns a release over the menu button into a call to the menu layer's OpenMenu, and scales the
 * icon whenever the menu reports a change. Start subscribes to that report and OnDestroy
 * unsubscribes with the stored handle.
 */
#include "game/menus/GameButtonMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

void GameButtonMenu::OnDown() {
    isPressing = true;
    if (interactable()) PopButton(0.9f);
}

void GameButtonMenu::OnUp() {
    isPressing = false;
    // A moving menu owns the button's animation, so the release just clears isPressing and leaves
    // the size alone.
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    if (!isHovering) return;
    if (UIManager::instance && UIManager::instance->menuLayer)
        UIManager::instance->menuLayer->OpenMenu();
    PlayInteractSFX();
}

void GameButtonMenu::Start() {
    ComponentButton::Start();
    Engine::Ref<GameButtonMenu> self(this);
    menuChange_ = LayerMenu::OnMenuChange.Subscribe([self](bool open) {
        if (self) self->ShowIcon(open);
    });
}

void GameButtonMenu::OnDestroy() {
    LayerMenu::OnMenuChange.Unsubscribe(menuChange_);
}

// The open panel's first top button stands where the icon was; a panel without a top row keeps
// the icon.
void GameButtonMenu::ShowIcon(bool menuOpen) {
    const bool rowShown = UIManager::instance && UIManager::instance->menuLayer &&
                          !UIManager::instance->menuLayer->activeButtons.empty();
    const float scale = menuOpen && rowShown ? 0.0f : 1.0f;
    for (auto& icon : visualObjects) {
        // The button's own transform may be listed among the visuals. It is skipped because
        // scaling it to 0 would hide the whole panel that grows out of it.
        if (!icon || &icon->transform() == &ButtonTransform()) continue;
        Engine::TransformTweens::Scale(icon->transform(), {scale, scale, 1}, LayerMenu::buttonTime)
            ->SetEase(menuOpen ? Engine::Ease::InBack : Engine::Ease::OutBack);
    }
}

}  // namespace Zentrel
