/*
 * A release over the button schedules the quit once; hasQuitted is not cleared here, so further
 * clicks neither schedule another nor play the sound again.
 */
#include "game/menus/MenuButtonClose.h"

#include "engine/core/Application.h"
#include "engine/tween/TweenManager.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

void MenuButtonClose::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    if (!isHovering || hasQuitted) return;
    hasQuitted = true;
    Engine::TweenManager::Get().DelayedCall(
        kQuitDelay, [] { Engine::Application::Quit(); }, true);
    PlayInteractSFX();
}

}  // namespace Zentrel
