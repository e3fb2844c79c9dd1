#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace Engine {

// Creates tweens, registered with the TweenManager and playing: they first move at the next
// tween update.
class Tweens {
public:
    // Tweens a value from whatever the getter answers at start-up to `endValue` in `duration`
    // seconds (a speed, if the tween is made speed-based). T: float, int, Vec2, Vec3 or Rgba.
    template <class T>
    static std::shared_ptr<Tweener<T>> To(std::type_identity_t<std::function<T()>> getter,
                                          std::type_identity_t<std::function<void(T)>> setter,
                                          T endValue, float duration) {
        auto tween =
            std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration);
        TweenManager::Get().Add(tween);
        return tween;
    }

    // Fades the alpha of a colour; the other channels are read afresh at every step, so changes
    // made to them meanwhile stay.
    static std::shared_ptr<Tweener<float>> ToAlpha(std::function<Rgba()> getter,
                                                   std::function<void(Rgba)> setter, float endAlpha,
                                                   float duration);

    // Shakes a position (see ShakeTween); each shake gets the next seed of a fixed series, so a
    // run is repeatable.
    static std::shared_ptr<ShakeTween> Shake(std::function<Vec3()> getter,
                                             std::function<void(Vec3)> setter, float duration,
                                             Vec3 strength, int vibrato = 10,
                                             float randomness = 90.0f, bool fadeOut = true);

    // An empty sequence, playing: fill it before the next tween update.
    static SequencePtr Sequence();
};

}  // namespace Engine
