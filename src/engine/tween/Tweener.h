#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

// A tween of one value, reached through a getter and a setter: float, int, Vec2, Vec3 or Rgba.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration),
          getter(std::move(getter)),
          setter(std::move(setter)),
          givenEnd(endValue),
          endValue(endValue) {}

    // Known once the tween has started (read then, not when it was created).
    T StartValue() const { return startValue; }
    T EndValue() const { return endValue; }

protected:
    bool CanShowAhead() const override { return true; }

    void Startup() override {
        using V = TweenValue<T>;
        startValue = getter();
        endValue = relative ? V::Add(startValue, givenEnd) : givenEnd;
        if (speedBased) {
            const double speed = duration;
            const double distance = V::Distance(startValue, endValue);
            duration = speed > 0.0 ? distance / speed : 0.0;
        }
    }

    void ApplyLoop(std::int64_t loop, double loopPosition, bool /*internalCallbacks*/) override {
        using V = TweenValue<T>;
        T from = startValue;
        T to = endValue;
        if (loopType == LoopType::Incremental && loop > 0) {
            const T shift = V::Scale(V::Sub(endValue, startValue), static_cast<float>(loop));
            from = V::Add(from, shift);
            to = V::Add(to, shift);
        }
        const float e = EasedProgress(loop, loopPosition);
        setter(e == 0.0f ? from : V::Lerp(from, to, e));
    }

private:
    Getter getter;
    Setter setter;
    T givenEnd;
    T startValue{};
    T endValue;
};

// The supported value types are compiled once, in Tweener.cpp.
extern template class Tweener<float>;
extern template class Tweener<int>;
extern template class Tweener<Vec2>;
extern template class Tweener<Vec3>;
extern template class Tweener<Rgba>;

}  // namespace Engine
