/*
 * Compares the vector helpers with hand-worked results, then checks that moving a RectTransform's
 * pivot leaves its rectangle in place. The vector tests are pure calls without shared state and go
 * through one comparison helper that prints coordinates on failure. The rectangle test works on an
 * object in the global runtime scene, so it resets the runtime before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/GridXY.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/utils/VectorUtils.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Halvek::Utils::VectorUtils;

// Equal within the shared vector test; the message shows the coordinates.
::testing::AssertionResult Same(Vec3 actual, Vec3 expected) {
    // Vec2 results arrive here too, converted to Vec3 by the call, so one helper serves both
    // types.
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(VectorUtilsTest, RoundToNearestDirection) {
    // The longer axis wins, however short it is: (-0.001, 0) is Left. When both are equally long
    // the vertical one is taken, and the zero vector ends up as Down.
    const struct {
        Vec2 v, expected;
    } cases[] = {
        {{0.5f, -0.5f}, Vec2::Down()}, {{0, 0}, Vec2::Down()},         {{0.5f, 0.5f}, Vec2::Up()},
        {{-0.5f, 0.5f}, Vec2::Up()},   {{-0.5f, -0.5f}, Vec2::Down()}, {{2, 1}, Vec2::Right()},
        {{-2, 1}, Vec2::Left()},       {{0.1f, -3}, Vec2::Down()},     {{-0.001f, 0}, Vec2::Left()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Same(VectorUtils::RoundToNearestDirection(c.v), c.expected))
            << c.v.x << ", " << c.v.y;
    }
}

// Each row is one angle, put through all three axes at once.
TEST(VectorUtilsTest, RoundRotationToQuarterTurnsWithTiesToEven) {
    // Dividing by 90 shows the ties: 45 is 0.5 and goes to 0, 135 is 1.5 and goes to 180, 225 is
    // 2.5 and also goes to 180. The result is not wrapped, so 315 gives 360 and not 0.
    const struct {
        float angle, expected;
    } cases[] = {{45, 0},      {135, 180}, {225, 180}, {315, 360},    {-45, 0},
                 {-135, -180}, {89, 90},   {-91, -90}, {270.4f, 270}, {0, 0}};
    for (const auto& c : cases) {
        // The middle axis gets the negated angle. Rounding is symmetric about zero, so it must
        // give the negated result, and a mix-up between axes would show.
        EXPECT_TRUE(Same(VectorUtils::RoundRotation({c.angle, -c.angle, c.angle}),
                         {c.expected, -c.expected, c.expected}))
            << c.angle;
    }
}

TEST(VectorUtilsTest, PerCoordinateRounding) {
    EXPECT_TRUE(Same(VectorUtils::RoundVector(Vec3{0.5f, 1.5f, -2.5f}), {0, 2, -2}));
    EXPECT_TRUE(Same(VectorUtils::RoundVector(Vec2{2.5f, -0.6f}), Vec2{2, -1}));
    // Ties between halves land on whole numbers here as well: 0.75 goes to 1, and 3.25 in the next
    // line to 3.
    EXPECT_TRUE(Same(VectorUtils::RoundToNearestHalf(Vec2{0.75f, -0.25f}), Vec2{1, 0}));
    EXPECT_TRUE(Same(VectorUtils::RoundToNearestHalf(Vec3{-7.3f, 3.25f, 1.25f}), {-7.5f, 3, 1}));
    // Floor goes toward minus infinity, so -1.5 becomes -2; cutting off the fraction would give
    // -1.
    EXPECT_TRUE(Same(VectorUtils::FloorVector(Vec2{-1.5f, 1.5f}), Vec2{-2, 1}));
    EXPECT_TRUE(Same(VectorUtils::CeilVector(Vec3{-1.5f, 1.5f, 2}), {-1, 2, 2}));
    EXPECT_TRUE(Same(VectorUtils::AbsVector(Vec3{-1, 2, -3}), {1, 2, 3}));
    EXPECT_FLOAT_EQ(VectorUtils::GetLength({3, -4}), 5);
}

TEST(VectorUtilsTest, ClampLetsTheLowerBoundWinWhenBoundsCross) {
    EXPECT_TRUE(Same(VectorUtils::Clamp(Vec3{-5, 0.5f, 9}, 0, 1), {0, 0.5f, 1}));
    // With the bounds crossed, applying the upper one first and the lower one last gives 3 for all
    // inputs: 9 drops to 1 and is then raised to 3. std::clamp is undefined for such bounds.
    EXPECT_TRUE(Same(VectorUtils::Clamp(Vec3{-5, 2, 9}, 3, 1), {3, 3, 3}));
    EXPECT_TRUE(Same(VectorUtils::Clamp(Vec2{-5, 9}, 3, 1), Vec2{3, 3}));
    EXPECT_TRUE(Same(VectorUtils::ClampMin(Vec2{-1, 4}, 0), Vec2{0, 4}));
}

TEST(VectorUtilsTest, IsInRangeIncludesBothEndsAndTheOffset) {
    const Vec2 range{1, 3};
    const Engine::GridXY cells{1, 3};
    // The offset widens the range at both ends, from 1..3 to 0.5..3.5. That lets in 0.9 and the
    // end point 3.5 itself, but not 0.4 or 3.6.
    const struct {
        float value;
        bool inside, insideWithHalf;
    } cases[] = {{1, true, true},     {3, true, true},      {0.9f, false, true},
                 {3.5f, false, true}, {0.4f, false, false}, {3.6f, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(VectorUtils::IsInRange(range, c.value), c.inside) << c.value;
        EXPECT_EQ(VectorUtils::IsInRange(range, c.value, 0.5f), c.insideWithHalf) << c.value;
        EXPECT_EQ(VectorUtils::IsInRange(cells, c.value, 0.5f), c.insideWithHalf) << c.value;
    }
    EXPECT_TRUE(VectorUtils::IsInRange(cells, 1));
    EXPECT_TRUE(VectorUtils::IsInRange(cells, 3));
    EXPECT_FALSE(VectorUtils::IsInRange(cells, 4));
    EXPECT_FALSE(VectorUtils::IsInRange(cells, 0));
}

}  // namespace

#include "engine/core/Runtime.h"
#include "engine/render/RectTransform.h"
#include "game/utils/RectUtils.h"

TEST(RectUtilsTest, SetPivotKeepsTheRectangleWhereItIs) {
    Engine::Runtime::Get().Reset();
    auto& rect = Engine::Runtime::scene().CreateGameObject("r").AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {100, 50};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {10, 20};
    // Moving the pivot from the middle to the left edge shifts it by -0.5 * 100 = -50, so the
    // anchored x goes from 10 to -40. The left edge was at 10 - 50 = -40 before and stays there.
    // The y pivot does not change, and neither does the y position.
    Halvek::Utils::RectUtils::SetPivot(rect, {0, 0.5f});
    EXPECT_EQ(rect.anchoredPosition, Engine::Vec2(-40, 20));
    EXPECT_EQ(rect.pivot, Engine::Vec2(0, 0.5f));
    Engine::Runtime::Get().Reset();
}
