/*
 * Switches between today's generated level and the shipped ones, and keeps the icon in step with
 * whether today's is solved. A press changes the EndlessPlay state first, then Director's Init
 * runs on it. The icon is refreshed after that, on a reset, and when the menu opens.
 */
#include "game/menus/MenuButtonDaily.h"

#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

void MenuButtonDaily::Start() {
    MenuButton::Start();
    Engine::Ref<MenuButtonDaily> self(this);
    menuChange_ = LayerMenu::OnMenuChange.Subscribe([self](bool open) {
        if (self && open) self->SetVisual(0);
    });
}

void MenuButtonDaily::OnDestroy() {
    LayerMenu::OnMenuChange.Unsubscribe(menuChange_);
}

void MenuButtonDaily::DoAction() {
    if (Director::gameMode != GameMode::Game || !EndlessPlay::HasMaker()) return;
    if (EndlessPlay::Daily()) {
        EndlessPlay::Stop();
    } else if (!EndlessPlay::StartDaily(EndlessPlay::Today())) {
        return;
    }
    if (Director::instance) Director::instance->Init();
    SetVisual(0);
}

void MenuButtonDaily::SetVisual(float /*time*/) {
    ShowIcon(EndlessPlay::TodaySolved() ? solvedIcon : icon);
}

void MenuButtonDaily::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    MenuButton::ResetVisual();
    SetVisual(0);
}

}  // namespace Zentrel
