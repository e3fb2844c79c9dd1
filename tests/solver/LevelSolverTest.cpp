#include <gtest/gtest.h>

#include "SolverTestUtils.h"
#include "solver/LevelSolver.h"

namespace Zentrel::Solver {
namespace {

using Testing::Inputs;
using Testing::kCorridorBoard;
using Testing::kCorridorExtraMoveBoard;
using Testing::MakeLevel;

// The corridors need an "up" for the left character and a "down" for the right one; every
// other input is blocked for both.
struct SolveCase {
    const char* name;
    const char* board;
    int moves;
    bool reversed;
    std::uint64_t shortestCount;  // 0: no solution within the budget
    const char* firstSolution;    // the one the search meets first (inputs tried up, down, ...)
};

TEST(LevelSolverTest, FindsTheShortestSolutionsWithinTheBudget) {
    const SolveCase cases[] = {
        {"over budget", kCorridorBoard, 1, false, 0, ""},
        {"both orders", kCorridorBoard, 2, false, 2, "up down"},
        {"more budget, same shortest", kCorridorBoard, 4, false, 2, "up down"},
        {"reversed", kCorridorBoard, 1, true, 1, "up"},
        {"extra move extends the budget", kCorridorExtraMoveBoard, 1, false, 1, "up down"},
        {"no moves", kCorridorBoard, 0, true, 0, ""},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelModel level = MakeLevel(c.board, {1, 1}, {14, 6}, c.moves, c.reversed);
        const SolveReport report = LevelSolver::Analyse(level);
        EXPECT_EQ(report.shortestCount, c.shortestCount);
        EXPECT_EQ(report.solution, Inputs(c.firstSolution));
        EXPECT_EQ(LevelSolver::CountShortest(level), c.shortestCount);
        const auto solution = LevelSolver::Solve(level);
        EXPECT_EQ(solution.has_value(), c.shortestCount > 0);
        if (solution) {
            EXPECT_EQ(TurnRules::Play(level, *solution).outcome, TurnOutcome::Solved);
        }
    }
}

// The corridors again, with a triangle in the right one.
// A triangle at (14, 4) shuttling to (14, 3), between the right character and its diamond.
constexpr const char* kTriangleBeforeDiamond = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,D0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,E0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,D0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

// The right diamond at (14, 5), above a triangle at (14, 3) shuttling to (14, 2).
constexpr const char* kDiamondBeforeTriangle = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,D0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,D0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,E0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

// The left character at (3, 1) must go left and then up to reach its diamond at (1, 6); the
// right one only down, in its corridor. All other inputs are blocked for both.
constexpr const char* kTwoStepBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,D0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,W0,D0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(LevelSolverTest, CountsSequencesThatMeetInTheSameState) {
    // "down left" and "left down" lead to one state; with "left up down" that makes three.
    const SolveReport report = LevelSolver::Analyse(MakeLevel(kTwoStepBoard, {3, 1}, {14, 6}, 3));
    EXPECT_EQ(report.shortestCount, 3u);
    EXPECT_EQ(report.solution, Inputs("down left up"));
    EXPECT_EQ(LevelSolver::CountShortest(MakeLevel(kTwoStepBoard, {3, 1}, {14, 6}, 2)), 0u);
}

TEST(LevelSolverTest, LostTurnsEndTheirBranch) {
    EXPECT_FALSE(
        LevelSolver::Solve(MakeLevel(kTriangleBeforeDiamond, {1, 1}, {14, 6}, 5)).has_value());
    // Only with the left diamond taken first does the right one switch the colliders off in
    // time: "down up" dies on its first turn.
    const SolveReport report =
        LevelSolver::Analyse(MakeLevel(kDiamondBeforeTriangle, {1, 1}, {14, 6}, 5));
    EXPECT_EQ(report.solution, Inputs("up down"));
    EXPECT_EQ(report.shortestCount, 1u);
}

TEST(LevelSolverTest, AStopFromAnotherThreadEndsTheSearchWithNothingFound) {
    const LevelModel level = MakeLevel(kTwoStepBoard, {3, 1}, {14, 6}, 3);
    std::atomic<bool> stop{true};
    const SolveReport stopped = LevelSolver::Analyse(level, TurnRules::Start(level), &stop);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.Solvable());
    EXPECT_TRUE(stopped.solution.empty());
    stop = false;
    const SolveReport whole = LevelSolver::Analyse(level, TurnRules::Start(level), &stop);
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(whole.solution, Inputs("down left up"));
}

TEST(LevelSolverTest, RandomShareCountsSequencesThatSolveAtSomePrefix) {
    struct ShareCase {
        const char* name;
        const char* board;
        int moves;
        double share;
    };
    const ShareCase cases[] = {
        // 2 of the 16 sequences of two inputs.
        {"two moves", kCorridorBoard, 2, 2.0 / 16},
        // Sequences of three inputs holding an up and a down: 64 - 27 - 27 + 8 = 18.
        {"three moves", kCorridorBoard, 3, 18.0 / 64},
        // The extra move makes the sequences two inputs long; only "up down" solves.
        {"extra move", kCorridorExtraMoveBoard, 1, 1.0 / 16},
        {"over budget", kCorridorBoard, 1, 0.0},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelModel level = MakeLevel(c.board, {1, 1}, {14, 6}, c.moves);
        const double share = LevelSolver::RandomShare(level, 20000, 7);
        EXPECT_NEAR(share, c.share, 0.015);
        EXPECT_EQ(LevelSolver::RandomShare(level, 20000, 7), share);
    }
    EXPECT_EQ(LevelSolver::RandomShare(MakeLevel(kCorridorBoard, {1, 1}, {14, 6}), 0, 1), 0.0);
}

}  // namespace
}  // namespace Zentrel::Solver
