/*
 * Checks the easing curves as pure functions of normalised time, without any tween or manager. One
 * test runs a list of curves through the same end, clamp and smoothness checks, a second compares
 * chosen points with values worked out from the formulas, and a third measures how far the back
 * curves leave the 0 to 1 range. The tests share no state, so they can run in any order.
 */
#include "engine/tween/EaseFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Kept by hand: a curve added to Ease gets the end, clamp and continuity checks only once it is
// listed here.
constexpr Ease kAllCurves[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,    Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,     Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce};

// Finds the highest value by sampling 10001 evenly spaced times, both ends included. The start of
// -10 lies far below the curves' values, so the first sample replaces it.
float Peak(Ease ease, float overshoot) {
    float peak = -10.0f;
    for (int i = 0; i <= 10000; ++i)
        peak = std::max(peak, EaseFunctions::Evaluate(ease, i / 10000.0f, overshoot));
    return peak;
}

// Pinned ends make a finished tween land exactly on its end value; the small-step check catches a
// piecewise curve whose halves do not meet or a constant that makes it jump near an end.
TEST(EaseFunctions, EveryCurveIsPinnedAtTheEndsClampedAndContinuous) {
    for (Ease ease : kAllCurves) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseFunctions::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseFunctions::Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseFunctions::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseFunctions::Evaluate(ease, 1.5f), 1.0f);
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            float value = EaseFunctions::Evaluate(ease, i / 1000.0f);
            // A step of 0.001 in time may move the value by less than 0.05, which allows slopes up
            // to 50. The assertion leaves the whole test at the first jump, so later curves go
            // unchecked in that run.
            ASSERT_LT(std::fabs(value - previous), 0.05f) << "jump at t = " << i / 1000.0f;
            previous = value;
        }
    }
}

TEST(EaseFunctions, CurvesFollowThePennerFormulas) {
    const float quarterTurn = std::sin(std::numbers::pi_v<float> / 4.0f);
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In-out curves squeeze the in half into the first half of the time: InOutQuad at 0.25 is half
    // of InQuad at 0.5, 0.25 / 2 = 0.125. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) =
    // -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - quarterTurn},
        {Ease::OutSine, 0.5f, quarterTurn},
        {Ease::InOutSine, 0.25f, (1.0f - quarterTurn) / 2.0f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

// Out-back overshoots by 10 % with the standard 1.70158, further with a larger overshoot (the
// buttons' pop uses 5), and not at all with 0, where it is the out-cubic curve.
TEST(EaseFunctions, BackCurvesOvershootByTheGivenAmount) {
    EXPECT_EQ(EaseFunctions::kDefaultOvershoot, 1.70158f);
    // For overshoot s the peak is 1 + 4s^3 / (27(s + 1)^2); with s = 5 that is 1 + 500 / 972,
    // about 1.5144.
    EXPECT_NEAR(Peak(Ease::OutBack, 1.70158f), 1.1f, 1e-3f);
    EXPECT_NEAR(Peak(Ease::OutBack, 5.0f), 1.5144f, 1e-3f);
    EXPECT_FLOAT_EQ(Peak(Ease::OutBack, 0.0f), 1.0f);
    for (float t : {0.2f, 0.5f, 0.8f})
        EXPECT_NEAR(EaseFunctions::Evaluate(Ease::OutBack, t, 0.0f),
                    EaseFunctions::Evaluate(Ease::OutCubic, t), 1e-6f);
    // InBack mirrors OutBack, so it dips as far below 0 as the other rises above 1.
    float dip = 1.0f;
    for (int i = 0; i <= 1000; ++i)
        dip = std::min(dip, EaseFunctions::Evaluate(Ease::InBack, i / 1000.0f));
    EXPECT_NEAR(dip, -0.1f, 1e-3f);
}

}  // namespace
}  // namespace Engine
