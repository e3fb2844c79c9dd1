/*
 * Times a press and restarts the level if it lasted long enough. OnDown tilts the button, notes
 * the time and starts the fill and the hold sound; OnUp takes those back and then calls
 * RestartLevel or ResetTransform. A cleanStartTime of -10 means that no timed press is under way,
 * and isRestarted keeps a new one from starting during the spin.
 */
#include "game/presentation/GameButtonReplay.h"

#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/flow/Director.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/LevelAnimation.h"

namespace Zentrel {

void GameButtonReplay::OnDown() {
    isPressing = true;
    if (UIManager::isMenuMoving || !interactable() || LevelAnimation::isLevelLoading) return;
    PopButton(0.9f);
    // Leaves cleanStartTime at -10, so the release that follows restores the size and the fill and
    // does no more.
    if (isRestarted) return;
    Engine::TransformTweens::Rotate(ButtonTransform(), {0, 0, -15}, 0.1f)
        ->SetEase(Engine::Ease::OutBack);
    // The mode is kept from the press, so OnUp judges the release by the mode the press began in.
    gameMode = Director::gameMode;
    cleanStartTime = Engine::Time::time();
    if (gameMode != GameMode::SandboxEdit) {
        FillMaterial(1);
        if (AudioManager::instance)
            holdPlayedIndex = AudioManager::instance->PlaySFX(interactHoldSFX, 0, false);
    }
}

void GameButtonReplay::OnUp() {
    isPressing = false;
    if (UIManager::isMenuMoving || LevelAnimation::isLevelLoading) return;
    PopButton(1);
    FillMaterial(0);
    // The press was refused in OnDown, so there is no hold to measure.
    if (cleanStartTime == -10.0f) return;
    if (AudioManager::instance) AudioManager::instance->StopSFX(holdPlayedIndex, 0.1f);
    holdPlayedIndex = -1;
    if (gameMode == GameMode::SandboxEdit) return;
    // The fill takes this same fillTime, so the button is full just as the hold begins to count.
    if (isHovering && Engine::Time::time() - cleanStartTime >= fillTime)
        RestartLevel(375);
    else
        ResetTransform();
    cleanStartTime = -10.0f;
    PlayInteractSFX();
}

void GameButtonReplay::FillMaterial(float value) {
    // The earlier fill has to end first, or a quick release would leave two tweens writing the
    // same amount.
    if (fillTween) fillTween->Kill();
    if (!cleanMaterial) return;
    // The closures share ownership, which keeps the material alive as long as the tween.
    std::shared_ptr<Engine::Material> m = cleanMaterial;
    fillTween = Engine::Tweens::To<float>([m] { return m->GetFloat("_FillAmount", 0.0f); },
                                          [m](float v) { m->SetFloat("_FillAmount", v); }, value,
                                          value == 1 ? fillTime : 0.1f);
    fillTween->SetEase(Engine::Ease::Linear).SetTarget(m.get());
}

void GameButtonReplay::RestartLevel(int targetRotation) {
    if (LevelAnimation::isLevelLoading) return;
    if (AudioManager::instance) AudioManager::instance->PlaySFX(interactUpSFX, 0, false);
    if (Director::instance) Director::instance->ReplayLevel();
    isRestarted = true;
    Engine::Ref<GameButtonReplay> self(this);
    Engine::TransformTweens::Rotate(ButtonTransform(), {0, 0, static_cast<float>(targetRotation)},
                                    0.5f)
        ->SetRelative()
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([self] {
            if (!self) return;
            self->isRestarted = false;
            // Brings the angle back to a plain zero, so the next press tilts from there.
            self->ButtonTransform().SetLocalEulerAngles({0, 0, 0});
        });
}

void GameButtonReplay::ResetTransform() {
    Engine::TransformTweens::Rotate(ButtonTransform(), {0, 0, 0}, 0.1f)
        ->SetEase(Engine::Ease::OutBack);
}

}  // namespace Zentrel
