/*
 * Gives the editor's side buttons one press and release sequence, with Act as the subclass's part.
 */
#include "game/sandbox/SandboxButtonShare.h"

#include "game/input/InputContext.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/state/PlayState.h"

namespace Zentrel {

namespace {

bool Refused() {
    return UIManager::isMenuMoving || LevelAnimation::isLevelLoading ||
           InputContextState::current == InputContext::UIContext ||
           PlayState::mode != GameMode::SandboxEdit;
}

}  // namespace

void SandboxButtonShare::OnDown() {
    ComponentButton::OnDown();
    if (!Refused() && interactable()) PopButton(0.9f);
}

void SandboxButtonShare::OnUp() {
    ComponentButton::OnUp();
    // Refused is asked again on release, since a menu may have opened or a level begun loading
    // after the press.
    if (Refused() || !isHovering || !interactable()) return;
    PopButton(1);
    Act();
    PlayInteractSFX();
}

}  // namespace Zentrel
