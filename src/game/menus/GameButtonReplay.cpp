/*
 * Restarts the level after a long enough hold. The press tilts the button and starts the hold kept
 * by the base class; the release takes that hold back and either restarts with a spin or turns the
 * button upright.
 */
#include "game/menus/GameButtonReplay.h"

#include "engine/core/TransformTweens.h"
#include "game/flow/Director.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/LevelAnimation.h"

namespace Zentrel {

void GameButtonReplay::OnDown() {
    isPressing = true;
    if (UIManager::isMenuMoving || !interactable() || LevelAnimation::isLevelLoading) return;
    PopButton(0.9f);
    // While the restart spin runs no hold starts, so the release that follows finds none and
    // cannot restart again.
    if (isRestarted) return;
    Engine::TransformTweens::Rotate(ButtonTransform(), {0, 0, -15}, 0.1f)
        ->SetEase(Engine::Ease::OutBack);
    // The mode is stored at the press, so that the release is judged by the mode its hold began
    // in.
    gameMode = Director::gameMode;
    StartHold(gameMode != GameMode::SandboxEdit);
}

void GameButtonReplay::OnUp() {
    isPressing = false;
    // A refused release still ends its press: the next release must not find this start.
    const std::optional<float> held = TakeHold();
    if (UIManager::isMenuMoving || LevelAnimation::isLevelLoading) return;
    PopButton(1);
    FillMaterial(0);
    if (!held) return;
    StopHoldSound();
    if (gameMode == GameMode::SandboxEdit) return;
    // With fillTime at 1, a hold of 1.2 s restarts and one of 0.4 s turns the button back.
    if (isHovering && *held >= fillTime)
        RestartLevel(375);
    else
        ResetTransform();
    PlayInteractSFX();
}

void GameButtonReplay::CancelHold() {
    HoldFillButton::CancelHold();
    ResetTransform();
}

void GameButtonReplay::RestartLevel(int targetRotation) {
    if (LevelAnimation::isLevelLoading) return;
    if (AudioManager::instance) AudioManager::instance->PlaySFX(interactUpSFX, 0, false);
    if (Director::instance) Director::instance->ReplayLevel();
    isRestarted = true;
    Engine::Ref<GameButtonReplay> self(this);
    // The turn is relative: from the press tilt of -15, 375 degrees end at 360, one full circle
    // and upright. The angles are then set to 0 so that turns do not add up.
    Engine::TransformTweens::Rotate(ButtonTransform(), {0, 0, static_cast<float>(targetRotation)},
                                    0.5f)
        ->SetRelative()
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([self] {
            if (!self) return;
            self->isRestarted = false;
            self->ButtonTransform().SetLocalEulerAngles({0, 0, 0});
        });
}

void GameButtonReplay::ResetTransform() {
    Engine::TransformTweens::Rotate(ButtonTransform(), {0, 0, 0}, 0.1f)
        ->SetEase(Engine::Ease::OutBack);
}

}  // namespace Zentrel
