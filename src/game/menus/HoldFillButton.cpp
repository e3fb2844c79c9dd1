/*
 * Keeps the time, ring and sound of a held press for the buttons built on it. StartHold records
 * the start, and TakeHold hands out the elapsed time once and clears it; CancelHold drops the
 * press without a result.
 */
#include "game/menus/HoldFillButton.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/AudioManager.h"

namespace Zentrel {

void HoldFillButton::FillMaterial(float value) {
    // The old tween must go first, or a fill and a drain would both write the same material value.
    if (fillTween) fillTween->Kill();
    if (!cleanMaterial) return;
    std::shared_ptr<Engine::Material> m = cleanMaterial;
    fillTween = Engine::Tweens::To<float>([m] { return m->GetFloat("_FillAmount", 0.0f); },
                                          [m](float v) { m->SetFloat("_FillAmount", v); }, value,
                                          value == 1 ? fillTime : 0.1f);
    fillTween->SetEase(Engine::Ease::Linear).SetTarget(m.get());
}

void HoldFillButton::CancelHold() {
    cleanStartTime = kIdle;
    FillMaterial(0);
    StopHoldSound();
}

void HoldFillButton::StartHold(bool fill) {
    cleanStartTime = Engine::Time::time();
    // The start time is already recorded, so an unfilled press still counts as a hold for
    // TakeHold.
    if (!fill) return;
    FillMaterial(1);
    if (AudioManager::instance)
        holdPlayedIndex = AudioManager::instance->PlaySFX(interactHoldSFX, 0, false);
}

std::optional<float> HoldFillButton::TakeHold() {
    const float start = cleanStartTime;
    cleanStartTime = kIdle;
    if (start == kIdle) return std::nullopt;
    return Engine::Time::time() - start;
}

void HoldFillButton::StopHoldSound() {
    if (AudioManager::instance) AudioManager::instance->StopSFX(holdPlayedIndex, 0.1f);
    holdPlayedIndex = -1;
}

}  // namespace Zentrel
