/*
 * Checks byte-wise colour arithmetic and the readable names produced for C++ types. Subtraction
 * treats all four channels alike and wraps modulo 256, while division changes only red, green and
 * blue. Colours are compared through a helper that prints both on failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Rgba32.h"
#include "engine/core/Vec2.h"
#include "game/utils/ColorUtils.h"
#include "game/utils/OrderedSet.h"
#include "game/utils/TypeUtils.h"

namespace {

using Engine::Rgba32;
using Halvek::Utils::ColorUtils;
using Halvek::Utils::TypeUtils;

::testing::AssertionResult SameColor(Rgba32 actual, Rgba32 expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // The unary plus promotes each channel to int, so it prints as a number instead of a
    // character.
    return ::testing::AssertionFailure()
           << "(" << +actual.r << ", " << +actual.g << ", " << +actual.b << ", " << +actual.a
           << ") instead of (" << +expected.r << ", " << +expected.g << ", " << +expected.b << ", "
           << +expected.a << ")";
}

// 10 - 20 = -10 wraps to 246, and alpha 40 - 41 = -1 to 255.
TEST(ColorUtilsTest, SubtractWrapsEveryChannelIncludingAlpha) {
    EXPECT_TRUE(
        SameColor(ColorUtils::Subtract({10, 20, 30, 40}, {20, 20, 0, 41}), {246, 0, 30, 255}));
    EXPECT_TRUE(SameColor(ColorUtils::Subtract({0, 0, 0, 0}, {255, 255, 255, 255}), {1, 1, 1, 1}));
    EXPECT_TRUE(
        SameColor(ColorUtils::Subtract({255, 128, 1, 255}, {0, 128, 0, 0}), {255, 0, 1, 255}));
}

TEST(ColorUtilsTest, DivideTruncatesColourAndKeepsAlpha) {
    // 99 / 2 gives 49 and 7 / 2 gives 3; alpha stays 123.
    EXPECT_TRUE(SameColor(ColorUtils::Divide({200, 99, 7, 123}, 2), {100, 49, 3, 123}));
    EXPECT_TRUE(SameColor(ColorUtils::Divide({255, 255, 255, 10}, 3), {85, 85, 85, 10}));
    // Truncated toward zero, then wrapped: -66, -33, -2 as bytes.
    EXPECT_TRUE(SameColor(ColorUtils::Divide({200, 99, 7, 123}, -3), {190, 223, 254, 123}));
    EXPECT_THROW(ColorUtils::Divide({1, 2, 3, 4}, 0), std::invalid_argument);
}

TEST(TypeUtilsTest, GetTypeHolderGivesTheReadableFullName) {
    EXPECT_EQ(TypeUtils::GetTypeHolder<Engine::Vec2>(), "Engine::Vec2");
    EXPECT_EQ(TypeUtils::GetTypeHolder<int>(), "int");
    // The defaulted comparer is part of the type, so it appears in the name.
    EXPECT_EQ(TypeUtils::GetTypeHolder(typeid(Halvek::Utils::OrderedSet<int>)),
              "Halvek::Utils::OrderedSet<int, std::equal_to<int> >");
}

}  // namespace
