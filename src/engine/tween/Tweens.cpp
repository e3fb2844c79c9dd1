/*
 * Builds tweens and registers them with the TweenManager, which shares ownership with the caller:
 * a tween whose returned pointer is dropped still plays.
 */
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {
// Shared by all shakes of the process: the first gets seed 1, the second 2, so repeating a run
// needs the same creation order.
std::uint32_t gNextShakeSeed = 1;
}

std::shared_ptr<Tweener<float>> Tweens::ToAlpha(std::function<Rgba()> getter,
                                                std::function<void(Rgba)> setter, float endAlpha,
                                                float duration) {
    // The getter is copied, not moved, because the setter lambda below needs it too.
    auto readAlpha = [getter]() { return getter().a; };
    auto writeAlpha = [getter, setter = std::move(setter)](float alpha) {
        Rgba c = getter();
        c.a = alpha;
        setter(c);
    };
    return To<float>(std::move(readAlpha), std::move(writeAlpha), endAlpha, duration);
}

std::shared_ptr<ShakeTween> Tweens::Shake(std::function<Vec3()> getter,
                                          std::function<void(Vec3)> setter, float duration,
                                          Vec3 strength, int vibrato, float randomness,
                                          bool fadeOut) {
    auto tween =
        std::make_shared<ShakeTween>(std::move(getter), std::move(setter), duration, strength,
                                     vibrato, randomness, fadeOut, gNextShakeSeed++);
    TweenManager::Get().Add(tween);
    return tween;
}

SequencePtr Tweens::Sequence() {
    // Qualified because the member function Sequence hides the class name here.
    auto sequence = std::make_shared<Engine::Sequence>();
    TweenManager::Get().Add(sequence);
    return sequence;
}

}  // namespace Engine
