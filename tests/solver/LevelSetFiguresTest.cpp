#include "solver/LevelSetFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace Zentrel::Solver {
namespace {

LevelFigures::Figures Figures(const std::string& word, int counter, bool trap = true,
                              bool heartCounting = false) {
    LevelFigures::Figures f;
    f.shortest = static_cast<int>(word.size());
    f.count = 1;
    f.solutions = {word};
    f.counterIntuitive = counter;
    f.trap = trap;
    f.heartCountingOnly = heartCounting;
    return f;
}

bool Has(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

// Seventy levels from 21 on, each with a solution of its own and counter-intuitive moves that
// grow by ten, the last ten the most: nothing to report but the count of the whole set.
std::vector<std::string> ProblemsOf(const std::vector<std::pair<int, LevelFigures::Figures>>& changed) {
    LevelSetFigures set;
    for (int n = 21; n <= 90; ++n) {
        std::string word;
        for (int k = n; k > 0; k /= 4) word += "udlr"[k % 4];
        word += "uuuuuuu";  // no two alike, and none turned or mirrored into another
        LevelFigures::Figures f = Figures(word + std::to_string(n), (n - 21) / 10 + 1);
        for (const auto& [m, g] : changed)
            if (m == n) f = g;
        set.Add(n, f, false, std::to_string(n));
    }
    std::ostringstream out;
    return set.Problems(out);
}

TEST(LevelSetFiguresTest, WhatTheSetMustHold) {
    const auto fine = ProblemsOf({});
    ASSERT_EQ(fine.size(), 1u);  // seventy levels are fewer than eighty unique ones
    EXPECT_TRUE(Has(fine, "fewer than 80"));

    // The same solution turned a quarter in two levels.
    EXPECT_TRUE(Has(ProblemsOf({{30, Figures("urd", 1)}, {40, Figures("lur", 2)}}),
                    "levels 30 and 40 share a shortest solution"));
    // A ten with fewer counter-intuitive moves than the ten before.
    std::vector<std::pair<int, LevelFigures::Figures>> easier;
    for (int n = 51; n <= 60; ++n) easier.push_back({n, Figures("x" + std::to_string(n), 0, false)});
    EXPECT_TRUE(Has(ProblemsOf(easier), "levels 51 to 60 have fewer counter-intuitive moves"));
    EXPECT_TRUE(Has(ProblemsOf(easier), "level 51 has neither"));
    // Two levels of one ten forced only by counting hearts; one is allowed.
    EXPECT_FALSE(Has(ProblemsOf({{61, Figures("a", 6, false, true)}}), "counting hearts"));
    EXPECT_TRUE(Has(ProblemsOf({{61, Figures("a", 6, false, true)},
                                {62, Figures("b", 6, false, true)}}),
                    "levels 61 to 70 have 2 levels forced only by counting hearts"));
}

}  // namespace
}  // namespace Zentrel::Solver
