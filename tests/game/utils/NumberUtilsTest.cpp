/*
 * Checks scalar helpers by feeding them literal inputs and comparing with literal results. Several
 * tests walk a local table of inputs and expected outputs and stream the input into the assertion,
 * so a failure names its row. The type tests share a few tiny class families declared at namespace
 * scope; the tests keep no mutable state between them and can run in any order. Refused input
 * shows up as an exception, and its type tells malformed text from a number that is too large.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Vec3.h"
#include "game/utils/BoolUtils.h"
#include "game/utils/FloatUtils.h"
#include "game/utils/IntegerUtils.h"

namespace {

using Halvek::Utils::BoolUtils;
using Halvek::Utils::FloatUtils;
using Halvek::Utils::IntegerUtils;

// There is no tolerance around 1 (0.999 and 1.001 are false) and non-zero is not enough (2 and -1
// are false), unlike the built-in conversion to bool.
TEST(BoolUtilsTest, ToBoolIsTrueOnlyForExactlyOne) {
    EXPECT_TRUE(BoolUtils::ToBool(1.0f));
    EXPECT_TRUE(BoolUtils::ToBool(1));
    for (float v : {0.0f, 0.999f, 1.001f, 2.0f, -1.0f}) EXPECT_FALSE(BoolUtils::ToBool(v)) << v;
    for (int v : {0, 2, -1}) EXPECT_FALSE(BoolUtils::ToBool(v)) << v;
}

// The virtual destructor makes Shape polymorphic, so the real type of an object can be found
// through a Shape pointer. Without it the pointer cases below could not be told apart at run time.
struct Shape {
    virtual ~Shape() = default;
};
struct Square : Shape {};
struct Circle : Shape {};
// Has no virtual member, so for this pair the static type is all there is to go by.
struct Plain {};
struct PlainChild : Plain {};

TEST(BoolUtilsTest, IsKindOfObjectFormLooksAtTheObjectItself) {
    Square square;
    const Shape* asShape = &square;
    const Shape shape;
    Shape* mutableShape = &square;
    EXPECT_TRUE(BoolUtils::IsKindOf<Square>(asShape));  // decided at run time
    EXPECT_TRUE(BoolUtils::IsKindOf<Square>(mutableShape));
    EXPECT_TRUE(BoolUtils::IsKindOf<Shape>(square));
    EXPECT_FALSE(BoolUtils::IsKindOf<Circle>(asShape));
    EXPECT_FALSE(BoolUtils::IsKindOf<Square>(shape));
    // A null pointer is no kind of anything: the answer is false, not an exception. The cast
    // supplies the pointed-to type that a bare nullptr lacks.
    EXPECT_FALSE(BoolUtils::IsKindOf<Shape>(static_cast<const Shape*>(nullptr)));
    EXPECT_TRUE(BoolUtils::IsKindOf<Plain>(PlainChild{}));
    EXPECT_FALSE(BoolUtils::IsKindOf<PlainChild>(Plain{}));
}

TEST(BoolUtilsTest, IsKindOfTypeFormNeedsAStrictBase) {
    // The base comes first and the derived type second. The extra parentheses keep the comma
    // between the template arguments from splitting the macro's argument.
    EXPECT_TRUE((BoolUtils::IsKindOf<Shape, Square>()));
    EXPECT_FALSE((BoolUtils::IsKindOf<Shape, Shape>()));  // a type does not derive from itself
    EXPECT_FALSE((BoolUtils::IsKindOf<Square, Shape>()));
    EXPECT_FALSE((BoolUtils::IsKindOf<Circle, Square>()));
    EXPECT_TRUE((BoolUtils::IsKindOf<std::type_info, int>()));  // what a type's descriptor is
}

TEST(IntegerUtilsTest, ToIntFromNumbers) {
    // The fraction is cut off toward zero, so -2.9 gives -2 and not -3. Values outside the int
    // range stop at the nearer limit (3e9 is above 2147483647) and NaN gives 0; a plain cast is
    // undefined for those inputs.
    const struct {
        float value;
        int expected;
    } cases[] = {{2.9f, 2},
                 {-2.9f, -2},
                 {0.5f, 0},
                 {-0.5f, 0},
                 {3e9f, INT_MAX},
                 {-3e9f, INT_MIN},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(IntegerUtils::ToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(IntegerUtils::ToInt(true), 1);
    EXPECT_EQ(IntegerUtils::ToInt(false), 0);
}

TEST(IntegerUtilsTest, ToIntFromText) {
    // Blanks around the number and one leading sign are accepted. Leading zeros do not switch to
    // another base. The last two rows are the exact ends of the int range.
    const struct {
        const char* text;
        int expected;
    } good[] = {{"42", 42},
                {"-17", -17},
                {"+8", 8},
                {" 12\t", 12},
                {"007", 7},
                {"2147483647", INT_MAX},
                {"-2147483648", INT_MIN}};
    for (const auto& c : good) EXPECT_EQ(IntegerUtils::ToInt(c.text), c.expected) << c.text;
    EXPECT_EQ(IntegerUtils::ToInt(std::string("5")), 5);

    // The whole text has to be one number. "12a" and "1.5" are refused, although std::stoi would
    // stop early and return 12 and 1.
    for (const char* bad : {"", " ", "abc", "1.5", "12a", "1 2", "+-3", "-+3", "--3", "-", "+"}) {
        EXPECT_THROW(IntegerUtils::ToInt(bad), std::invalid_argument) << '"' << bad << '"';
    }
    // One past either end of the range: well-formed text, hence the other exception type.
    EXPECT_THROW(IntegerUtils::ToInt("2147483648"), std::out_of_range);
    EXPECT_THROW(IntegerUtils::ToInt("-2147483649"), std::out_of_range);

    // A single character yields its digit, not its character code, which would be 48 for '0' in
    // ASCII. A lone sign is refused as it is in text.
    EXPECT_EQ(IntegerUtils::ToInt('0'), 0);
    EXPECT_EQ(IntegerUtils::ToInt('9'), 9);
    EXPECT_THROW(IntegerUtils::ToInt('a'), std::invalid_argument);
    EXPECT_THROW(IntegerUtils::ToInt('-'), std::invalid_argument);
}

// Both MirrorClamps keep the sign of the value, never of max.
TEST(NumberUtilsTest, MirrorClampSigns) {
    // INT_MIN with -1 needs its own row: the quotient 2147483648 does not fit an int, which makes
    // the built-in % undefined, while the remainder expected here is 0.
    const struct {
        int value, max, expected;
    } ints[] = {{7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1}, {6, 3, 0}, {INT_MIN, -1, 0}};
    for (const auto& c : ints) {
        EXPECT_EQ(IntegerUtils::MirrorClamp(c.value, c.max), c.expected)
            << c.value << " % " << c.max;
    }
    EXPECT_THROW(IntegerUtils::MirrorClamp(5, 0), std::invalid_argument);

    // 7.5 holds three whole 2s and leaves 1.5; flipping the sign of max changes nothing.
    const struct {
        float value, max, expected;
    } floats[] = {{7.5f, 2, 1.5f}, {-7.5f, 2, -1.5f}, {7.5f, -2, 1.5f}, {-7.5f, -2, -1.5f}};
    for (const auto& c : floats) {
        EXPECT_FLOAT_EQ(FloatUtils::MirrorClamp(c.value, c.max), c.expected)
            << c.value << " % " << c.max;
    }
}

TEST(FloatUtilsTest, RoundToNearestHalfSendsTiesToEven) {
    // Doubling the value shows where a tie goes: 0.25 becomes 0.5, rounds to the even 0 and gives
    // 0, while 0.75 becomes 1.5, rounds to 2 and gives 1. Ties therefore land on whole numbers.
    const struct {
        float value, expected;
    } cases[] = {{0.25f, 0},   {0.75f, 1},   {1.25f, 1},     {1.75f, 2},    {-0.25f, 0},
                 {-0.75f, -1}, {-1.25f, -1}, {-1.75f, -2},   {0.5f, 0.5f},  {0.3f, 0.5f},
                 {0.2f, 0},    {2.6f, 2.5f}, {-7.5f, -7.5f}, {-7.3f, -7.5f}};
    for (const auto& c : cases) {
        const float rounded = FloatUtils::RoundToNearestHalf(c.value);
        EXPECT_EQ(rounded, c.expected) << c.value;
        // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is checked separately. Input -0.25
        // is a row that could yield -0.
        EXPECT_FALSE(rounded == 0 && std::signbit(rounded)) << c.value << " gave -0";
    }
}

TEST(FloatUtilsTest, RoundToEvenTable) {
    // Differs from std::round at ties: 0.5 goes to 0 and 2.5 to 2, where std::round gives 1 and 3.
    const struct {
        float value, expected;
    } cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2},
                 {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const auto& c : cases) EXPECT_EQ(FloatUtils::RoundToEven(c.value), c.expected) << c.value;
}

TEST(FloatUtilsTest, LogValueInDecibels) {
    // The other rows follow 20 * log10(value), which has no finite result at 0; silence is pinned
    // to -80 instead.
    EXPECT_FLOAT_EQ(FloatUtils::LogValue(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(FloatUtils::LogValue(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(FloatUtils::LogValue(0.1f), -20.0f);
    EXPECT_FLOAT_EQ(FloatUtils::LogValue(10.0f), 20.0f);
}

TEST(FloatUtilsTest, GetAngleInDegrees) {
    // In the parallel row, rounding can push the cosine slightly above 1, where acos returns NaN.
    // A zero vector has no direction and counts as cosine 0, hence 90.
    const struct {
        Engine::Vec3 a, b;
        float expected;
    } cases[] = {
        {{1, 0}, {0, 1}, 90},       {{1, 0}, {3, 0}, 0},       {{1, 0}, {-3, 0}, 180},
        {{1, 1}, {1, 0}, 45},       {{0.1f, 0.3f}, {1, 3}, 0},  // parallel: no NaN from rounding
        {{1, 0, 1}, {1, 0, 0}, 45},  // z only shortens the normalised vector
        {{0, 0}, {1, 0}, 90},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(FloatUtils::GetAngle(c.a, c.b), c.expected, 1e-3f)
            << "(" << c.a.x << ", " << c.a.y << ", " << c.a.z << ") (" << c.b.x << ", " << c.b.y
            << ")";
    }
}

TEST(FloatUtilsTest, DistanceToLineClampsToTheSegment) {
    const Engine::Vec3 start{0, 0}, end{4, 0};
    // Points beyond an end are measured to that end: (-3, 4) is 5 from (0, 0), though the infinite
    // line is just 4 away.
    const struct {
        Engine::Vec3 point;
        float expected;
    } cases[] = {{{2, 3}, 3}, {{-3, 4}, 5}, {{7, 4}, 5}, {{4, 0}, 0}, {{1, -2}, 2}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(FloatUtils::DistanceToLine(c.point, start, end), c.expected)
            << c.point.x << ", " << c.point.y;
    }
    // With both ends equal the segment has no length to divide by, and the result is the distance
    // to that point.
    EXPECT_FLOAT_EQ(FloatUtils::DistanceToLine({3, 4}, {0, 0}, {0, 0}), 5);
}

}  // namespace
