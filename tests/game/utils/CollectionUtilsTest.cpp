/*
 * Checks small helpers for arrays, lists, sets, dictionaries and bit flags. The array helpers
 * return new arrays and leave their input alone, whereas the list shuffle works on the caller's
 * list. Shuffles are judged by their contents after sorting and, for evenness, by counting results
 * over many runs with a seeded generator. The set tests pin down iteration order and the part the
 * comparer plays in equality.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/utils/ArrayUtils.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/EnumUtils.h"
#include "game/utils/HashSetUtils.h"
#include "game/utils/ListUtils.h"
#include "game/utils/OrderedSet.h"

namespace {

using Halvek::Utils::ArrayUtils;
using Halvek::Utils::DictionaryUtils;
using Halvek::Utils::EnumUtils;
using Halvek::Utils::HashSetUtils;
using Halvek::Utils::ListUtils;
using Halvek::Utils::OrderedSet;

// The answer is a copy by its type; what can go wrong is a swap loop that runs off the end of a
// short array.
TEST(ArrayUtilsTest, ShuffleOfZeroAndOneElementsAnswersThemAsTheyAre) {
    EXPECT_TRUE(ArrayUtils::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(ArrayUtils::Shuffle(std::vector<int>{7}), std::vector<int>{7});
}

TEST(ArrayUtilsTest, ShuffleLeavesInputAndKeepsEveryElement) {
    const std::vector<int> input{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> before = input;
    std::vector<int> shuffled = ArrayUtils::Shuffle(input);
    EXPECT_EQ(input, before);
    // The input is ascending, so sorting must give it back exactly; a lost or doubled element
    // would show.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, before);
}

// Every order of three elements must come out about equally often; a swap range of [0, n - 1)
// (never leaving an element in place) or [0, length) on every step would skew this.
TEST(ArrayUtilsTest, ShuffleIsUniformOverAllOrders) {
    // A fixed seed repeats the same draws on each run, so the counts below do not vary by chance.
    std::mt19937 generator(12345);
    std::map<std::vector<int>, int> seen;
    const int trials = 12000;
    for (int i = 0; i < trials; ++i)
        ++seen[ArrayUtils::Shuffle(std::vector<int>{0, 1, 2}, generator)];
    // An order that never came up has no entry in the map and would escape the loop below, so the
    // number of orders is checked first.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // 12000 trials over 6 orders give 2000 each. The standard deviation is about 41, so 150
        // leaves room for chance but not for a skewed swap.
        EXPECT_NEAR(count, trials / 6, 150) << order[0] << order[1] << order[2];
    }
}

TEST(ArrayUtilsTest, DeepCopyKeepsNoneAndOrder) {
    // No array in means no array out, which is distinct from an empty array.
    EXPECT_FALSE(ArrayUtils::DeepCopy(std::optional<std::vector<int>>{}).has_value());
    const std::optional<std::vector<std::string>> words{{"b", "a"}};
    EXPECT_EQ(ArrayUtils::DeepCopy(words), words);
}

TEST(ArrayUtilsTest, AddInsertDeleteAnswerNewArraysAndCheckTheIndex) {
    const std::vector<int> a{1, 2, 3};
    EXPECT_EQ(ArrayUtils::Add(a, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ArrayUtils::Insert(a, 0, 9), (std::vector<int>{9, 1, 2, 3}));
    // An index equal to the size is valid for Insert and appends; for Delete the last valid index
    // is size - 1.
    EXPECT_EQ(ArrayUtils::Insert(a, 3, 9), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(ArrayUtils::Delete(a, 0), (std::vector<int>{2, 3}));
    EXPECT_EQ(ArrayUtils::Delete(a, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));

    // The index is signed, so a negative one has to be refused as such.
    EXPECT_THROW(ArrayUtils::Insert(a, -1, 9), std::out_of_range);
    EXPECT_THROW(ArrayUtils::Insert(a, 4, 9), std::out_of_range);
    EXPECT_THROW(ArrayUtils::Delete(a, -1), std::out_of_range);
    EXPECT_THROW(ArrayUtils::Delete(a, 3), std::out_of_range);
    // An empty array has no valid index, not even 0.
    EXPECT_THROW(ArrayUtils::Delete(std::vector<int>{}, 0), std::out_of_range);
}

TEST(ListUtilsTest, ShuffleWorksInPlaceAndAnswersACopy) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::mt19937 generator(7);
    // The list itself is reordered, and the returned vector holds the same new order.
    const std::vector<int> answer = ListUtils::Shuffle(list, generator);
    EXPECT_EQ(answer, list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Without this, a shuffle that did nothing would pass the checks above.
    EXPECT_NE(list, sorted) << "seed 7 should move something";
}

// An insertion-ordered set keeps first-come order and asks only its comparer about equality.
TEST(OrderedSetTest, IteratesInInsertionOrderUnderItsComparer) {
    const auto sameCell = [](Engine::Vec2 a, Engine::Vec2 b) { return a == b; };
    const std::vector<Engine::Vec2> points{{3, 1}, {-2, 0}, {3.000001f, 1}, {0, 5}, {-2, 0}};
    auto set = HashSetUtils::ToHashSet(points, sameCell);
    // (3.000001, 1) lies within the vector test's tolerance of (3, 1), so it counts as a repeat.
    ASSERT_EQ(set.Count(), 3u);
    // Of two equal points the first to arrive is kept, in its original place.
    EXPECT_EQ(set.Items(), (std::vector<Engine::Vec2>{{3, 1}, {-2, 0}, {0, 5}}));

    // Remove tells whether the element was there, so the second call answers false.
    EXPECT_TRUE(set.Remove({-2, 0}));
    EXPECT_FALSE(set.Remove({-2, 0}));
    EXPECT_TRUE(set.Add({-2, 0}));  // back in, now last
    EXPECT_EQ(std::vector<Engine::Vec2>(set.begin(), set.end()),
              (std::vector<Engine::Vec2>{{3, 1}, {0, 5}, {-2, 0}}));
}

TEST(OrderedSetTest, DefaultEqualityDropsRepeats) {
    const std::vector<int> source{5, 1, 5, 3, 1};
    auto set = HashSetUtils::ToHashSet(source);
    // The later 5 and 1 are dropped and do not move the earlier ones: 5, 1, 5, 3, 1 becomes 5, 1,
    // 3.
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{5, 1, 3}));
    EXPECT_TRUE(set.Contains(3));
    EXPECT_FALSE(set.Contains(4));
}

TEST(DictionaryUtilsTest, KeyByValueAnswersTheFirstKeyInOrderOrTheDefault) {
    const std::map<std::string, int> dict{{"c", 2}, {"a", 1}, {"b", 2}};
    // Both "b" and "c" map to 2. std::map iterates by key, so "b" is met first although "c" is
    // written first.
    EXPECT_EQ(DictionaryUtils::KeyByValue(dict, 2), "b");
    EXPECT_EQ(DictionaryUtils::KeyByValue(dict, 1), "a");
    // With no match the answer is a default-constructed key: an empty string here, 0 for the int
    // keys below.
    EXPECT_EQ(DictionaryUtils::KeyByValue(dict, 9), "");
    const std::map<int, std::string> byNumber{{4, "x"}};
    EXPECT_EQ(DictionaryUtils::KeyByValue(byNumber, "y"), 0);
}

// High is bit 31, the sign bit, which makes any combination containing it negative.
enum class Layers : int32_t { None = 0, A = 1, B = 2, C = 4, High = INT32_MIN };

TEST(EnumUtilsTest, AddAndRemoveFlagWorkOnAllThirtyTwoBits) {
    Layers layers = Layers::A;
    EnumUtils::AddFlag(layers, Layers::C);
    // 1 | 4 = 5, a combination that has no enumerator of its own.
    EXPECT_EQ(layers, static_cast<Layers>(5));
    EnumUtils::AddFlag(layers, Layers::High);
    // Compared as unsigned, so that the sign bit reads as a plain hex digit.
    EXPECT_EQ(static_cast<uint32_t>(layers), 0x80000005u);
    EnumUtils::RemoveFlag(layers, Layers::A);
    EnumUtils::RemoveFlag(layers, Layers::B);  // not set: no change
    EXPECT_EQ(static_cast<uint32_t>(layers), 0x80000004u);
    EnumUtils::RemoveFlag(layers, Layers::High);
    // Clearing the top bit from 0x80000004 leaves 4, which is C.
    EXPECT_EQ(layers, Layers::C);
}

}  // namespace
