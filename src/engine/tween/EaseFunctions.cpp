/*
 * Turns a linear progress into an eased one, and looks curves up by name. Evaluate settles the two
 * ends itself and hands the open range between them to Curve, which picks the formula; the bounce
 * curves all go through OutBounce. Nothing here keeps state, so results depend on the arguments
 * alone.
 */
#include "engine/tween/EaseFunctions.h"

#include <array>
#include <cmath>
#include <utility>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas with the same steepness n, which equals d squared. That makes each arc meet the
// next at 1: at t = 1/d the first gives n/d² = 1, and the second, centred on 1.5/d, gives 0.25 +
// 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // The last arc is centred on 2.625/d, so at t = 1 it is 0.125/d off centre and gives 0.015625
    // + 0.984375 = 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1, as Evaluate ensures; some formulas miss the exact ends. Only
// the back curves read s.
float Curve(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5: 2 * 0.25 on the left and 1 - 2 * 0.25 on the right.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half onto -1..0, so at t = 0.5 the result is 0.5 * -1 + 1 = 0.5,
            // where the first half stopped.
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001, rather than 0, which is why Evaluate
            // answers the ends itself.
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // The root needs t * t to stay at or below 1, which the range of t guarantees.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            // The 10.75 sets the phase so that t = 1 lands on 1: the sine's argument becomes -0.75
            // * c = -π/2, its value -1, and the leading minus turns that into 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            // A longer period than the one-sided curves use. With 11.125 as phase the sine is -1
            // at t = 0.5, so both halves give 0.5 there.
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) *
                                  std::sin((20.0f * t - 11.125f) * c)
                            : 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * c) +
                                  1.0f;
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 for the default overshoot; t = 0.5
            // gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            // InBack mirrored, 1 - InBack(1 - t), so it rises above 1 before settling: t = 0.5
            // gives about 1.088.
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The usual scaling of the overshoot so that each half overshoots as far as InBack
            // does.
            float k = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            // Time and value are both flipped, which puts the small bounces at the beginning.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height; t = 0.25 evaluates
            // OutBounce at 0.5.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return t;
}

}  // namespace

// Results between the ends may leave 0..1, since the back and elastic curves overshoot; callers
// that index by progress have to clamp.
float EaseFunctions::Evaluate(Ease ease, float t, float overshoot) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t, overshoot);
}

// Matches the whole name, case included, so "outquad" gives none. A curve added to the enum needs
// a row here and a larger array size, or its name won't be found.
std::optional<Ease> EaseFunctions::FromName(std::string_view name) {
    using E = Ease;
    static constexpr std::array<std::pair<std::string_view, E>, 31> names{{
        {"Linear", E::Linear},         {"InSine", E::InSine},         {"OutSine", E::OutSine},
        {"InOutSine", E::InOutSine},   {"InQuad", E::InQuad},         {"OutQuad", E::OutQuad},
        {"InOutQuad", E::InOutQuad},   {"InCubic", E::InCubic},       {"OutCubic", E::OutCubic},
        {"InOutCubic", E::InOutCubic}, {"InQuart", E::InQuart},       {"OutQuart", E::OutQuart},
        {"InOutQuart", E::InOutQuart}, {"InQuint", E::InQuint},       {"OutQuint", E::OutQuint},
        {"InOutQuint", E::InOutQuint}, {"InExpo", E::InExpo},         {"OutExpo", E::OutExpo},
        {"InOutExpo", E::InOutExpo},   {"InCirc", E::InCirc},         {"OutCirc", E::OutCirc},
        {"InOutCirc", E::InOutCirc},   {"InElastic", E::InElastic},   {"OutElastic", E::OutElastic},
        {"InOutElastic", E::InOutElastic}, {"InBack", E::InBack},     {"OutBack", E::OutBack},
        {"InOutBack", E::InOutBack},   {"InBounce", E::InBounce},     {"OutBounce", E::OutBounce},
        {"InOutBounce", E::InOutBounce},
    }};
    for (const auto& [n, e] : names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace Engine
