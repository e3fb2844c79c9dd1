#include "game/sandbox/SandboxButtonClean.h"

#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/sandbox/SandboxManager.h"
#include "game/state/PlayState.h"

namespace Zentrel {

void SandboxButtonClean::OnDown() {
    ComponentButton::OnDown();
    if (UIManager::isMenuMoving || LevelAnimation::isLevelLoading) return;
    PopButton(0.9f);
    gameMode = PlayState::mode;
    if (gameMode == GameMode::SandboxEdit) StartHold(true);
}

void SandboxButtonClean::OnUp() {
    ComponentButton::OnUp();
    // Only the release of an accepted press may clean: a release whose press was refused (a menu
    // moving, a level loading) must not find an old start time and empty the board.
    const std::optional<float> held = TakeHold();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    FillMaterial(0);
    StopHoldSound();
    if (!held || gameMode != GameMode::SandboxEdit || PlayState::mode != GameMode::SandboxEdit)
        return;
    if (*held < fillTime) return;
    SandboxManager::CleanArea();
    PlayInteractSFX();
}

}  // namespace Zentrel
