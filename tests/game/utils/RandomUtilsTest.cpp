/*
 * Tests the random helpers through properties that hold for whatever is drawn: range, no immediate
 * repeat, no duplicates, and order where weights force it. Seeded generators are passed in to make
 * the loops repeatable, while calls without a generator are checked just for results that do not
 * depend on luck. One test is statistical and compares a count with its expected share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/utils/ListUtils.h"
#include "game/utils/RandomUtils.h"

namespace {

using Halvek::Utils::ListUtils;
using Halvek::Utils::RandomUtils;

TEST(RandomUtilsTest, NonRepeatRandomNeverRepeatsAndStaysInRange) {
    // The upper bound is exclusive, so 3 to 7 means the four values 3, 4, 5 and 6. Starting last
    // inside the range makes the very first draw subject to the no-repeat rule too.
    std::mt19937 generator(99);
    std::set<int> seen;
    int last = 3;
    for (int i = 0; i < 500; ++i) {
        const int value = RandomUtils::NonRepeatRandom(3, 7, last, generator);
        ASSERT_NE(value, last);
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 6);
        seen.insert(value);
        // Feeding the draw back in is what makes the next call avoid it; the function is told the
        // previous value by its caller.
        last = value;
    }
    // All four values must turn up, which rules out a result that merely hops between two of them.
    EXPECT_EQ(seen.size(), 4u);

    // With two values the draws must alternate.
    last = 0;
    for (int i = 0; i < 20; ++i) {
        // Excluding last leaves a single candidate, so the outcome is certain even without a
        // seeded generator.
        const int value = RandomUtils::NonRepeatRandom(0, 2, last);
        ASSERT_EQ(value, 1 - last);
        last = value;
    }
}

TEST(RandomUtilsTest, NonRepeatRandomEdges) {
    // The result is 0 although last is 0 as well: below this limit the no-repeat rule gives way.
    EXPECT_EQ(RandomUtils::NonRepeatRandom(-5, 1, 0), 0);  // maxValue below 2
    EXPECT_EQ(RandomUtils::NonRepeatRandom(0, -3, 0), 0);
    EXPECT_EQ(RandomUtils::NonRepeatRandom(1, 2, 0), 1);  // the one value differs from last
    // The range holds just the value 1, which last excludes, so nothing is left to draw. The next
    // call fails for another reason: its bounds are reversed.
    EXPECT_THROW(RandomUtils::NonRepeatRandom(1, 2, 1), std::invalid_argument);
    EXPECT_THROW(RandomUtils::NonRepeatRandom(5, 3, 0), std::invalid_argument);
}

TEST(ListUtilsTest, WeightedDrawIsWithoutReplacement) {
    const std::vector<std::string> items{"a", "b", "c", "d"};
    const std::vector<float> weights{1, 2, 3, 4};
    std::mt19937 generator(5);
    for (int i = 0; i < 50; ++i) {
        std::vector<std::string> all =
            ListUtils::GetWeightedRandomItems(items, weights, 10, generator);
        // The draw order is random, so sorting is needed before comparing with the already sorted
        // items.
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all, items);  // every item once, however many were asked for
    }
    EXPECT_EQ(ListUtils::GetWeightedRandomItems(items, weights, 2).size(), 2u);
    EXPECT_TRUE(ListUtils::GetWeightedRandomItems(items, weights, 0).empty());
    // Two weights for four items are refused rather than padded.
    EXPECT_THROW(ListUtils::GetWeightedRandomItems(items, std::vector<float>{1, 2}, 1),
                 std::invalid_argument);
}

// Zero weights lose to any positive one; once only zero weights remain, the sum is 0 and the
// first remaining item already reaches it, so they come out in list order.
TEST(ListUtilsTest, WeightedDrawTakesZeroWeightsLastInOrder) {
    const std::vector<int> items{10, 11, 12, 13, 14};
    const std::vector<double> weights{0, 5, 0, 3, 0};
    std::mt19937 generator(17);
    for (int i = 0; i < 50; ++i) {
        const std::vector<int> drawn =
            ListUtils::GetWeightedRandomItems(items, weights, 5, generator);
        ASSERT_EQ(drawn.size(), 5u);
        // Items 11 and 13 carry the positive weights and may come in either order, so a set is
        // compared. The other three are compared as a sequence because their order is fixed.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.begin() + 2), (std::set<int>{11, 13}));
        EXPECT_EQ(std::vector<int>(drawn.begin() + 2, drawn.end()), (std::vector<int>{10, 12, 14}));
    }
}

TEST(ListUtilsTest, WeightedDrawFollowsTheWeights) {
    const std::vector<char> items{'x', 'y'};
    const std::vector<float> weights{1, 3};
    std::mt19937 generator(2024);
    int yFirst = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        if (ListUtils::GetWeightedRandomItems(items, weights, 1, generator)[0] == 'y') ++yFirst;
    }
    // The expected count is 3000. One standard deviation is about 27 (the square root of 4000 *
    // 0.75 * 0.25), so a margin of 120 is more than four of them.
    EXPECT_NEAR(yFirst, trials * 3 / 4, 120);
}

}  // namespace
