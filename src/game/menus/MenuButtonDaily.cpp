#include "game/menus/MenuButtonDaily.h"

#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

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
