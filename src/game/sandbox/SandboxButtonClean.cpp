/*
 * Times a press and empties the board on release if it lasted long enough. OnDown notes the mode
 * and start time and starts the fill and the hold sound; OnUp undoes these and then decides.
 */
#include "game/sandbox/SandboxButtonClean.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/flow/Director.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/sandbox/SandboxManager.h"

namespace Zentrel {

void SandboxButtonClean::OnDown() {
    ComponentButton::OnDown();
    if (UIManager::isMenuMoving || LevelAnimation::isLevelLoading) return;
    PopButton(0.9f);
    gameMode = Director::gameMode;
    if (gameMode != GameMode::SandboxEdit) return;
    cleanStartTime = Engine::Time::time();
    FillMaterial(1);
    if (AudioManager::instance)
        holdPlayedIndex = AudioManager::instance->PlaySFX(interactHoldSFX, 0, false);
}

void SandboxButtonClean::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    FillMaterial(0);
    if (AudioManager::instance) AudioManager::instance->StopSFX(holdPlayedIndex, 0.1f);
    holdPlayedIndex = -1;
    // Only the release of an accepted press may clean: a release whose press was refused (a menu
    // moving, a level loading) must not find an old start time and empty the board.
    const float start = cleanStartTime;
    // Back to idle before any check, so one press can clean at most once.
    cleanStartTime = kIdle;
    if (start == kIdle || gameMode != GameMode::SandboxEdit ||
        Director::gameMode != GameMode::SandboxEdit)
        return;
    // With fillTime at 1, letting go after 0.8 seconds leaves the board as it was.
    if (Engine::Time::time() - start < fillTime) return;
    SandboxManager::CleanArea();
    PlayInteractSFX();
}

void SandboxButtonClean::FillMaterial(float value) {
    // Ends the earlier tween, so that filling and draining do not both write the amount.
    if (fillTween) fillTween->Kill();
    if (!cleanMaterial) return;
    std::shared_ptr<Engine::Material> m = cleanMaterial;
    // Starts from the current amount, so a half-full ring drains from half. Filling lasts
    // fillTime, in step with the hold; draining takes 0.1 seconds. The captured pointers keep the
    // material alive meanwhile.
    fillTween = Engine::Tweens::To<float>([m] { return m->GetFloat("_FillAmount", 0.0f); },
                                          [m](float v) { m->SetFloat("_FillAmount", v); }, value,
                                          value == 1 ? fillTime : 0.1f);
    fillTween->SetEase(Engine::Ease::Linear).SetTarget(m.get());
}

}  // namespace Zentrel
