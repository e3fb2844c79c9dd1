#include "solver/LevelFigures.h"

#include <gtest/gtest.h>

#include "SolverTestUtils.h"

namespace Zentrel::Solver {
namespace {

using namespace Testing;

// One slide right takes both diamonds; the three other first moves spend the only heart.
constexpr const char* kOneSlideBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,D0,A0,A0,A0,A0,A0,A0,A0,D0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(LevelFiguresTest, OneSlideLevel) {
    const auto f = LevelFigures::Measure(MakeLevel(kOneSlideBoard, {1, 4}, {9, 4}, 1));
    EXPECT_EQ(f.shortest, 1);
    EXPECT_EQ(f.count, 1u);
    EXPECT_EQ(f.solutions, std::vector<std::string>{"r"});
    EXPECT_EQ(f.positions, 4);
    EXPECT_EQ(f.deadEnds, 3);
    EXPECT_DOUBLE_EQ(f.randomShare, 0.25);
    EXPECT_EQ(f.ownShortest, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(f.counterIntuitive, 0);
    EXPECT_FALSE(f.trap);
    EXPECT_FALSE(f.heartCountingOnly);
    EXPECT_FALSE(f.waiting);
    EXPECT_TRUE(f.StrictAgrees());
}

// A caller that has solved the level already hands its report over; the figures are the same.
TEST(LevelFiguresTest, MeasuredWithTheCallersReportAsWithoutIt) {
    const LevelModel model = MakeLevel(kCorridorBoard, {1, 1}, {14, 6}, 2);
    const auto own = LevelFigures::Measure(model);
    const auto given = LevelFigures::Measure(model, LevelSolver::Analyse(model));
    EXPECT_EQ(given.shortest, own.shortest);
    EXPECT_EQ(given.count, own.count);
    EXPECT_EQ(given.solutions, own.solutions);
    EXPECT_EQ(given.strictCount, own.strictCount);
    EXPECT_EQ(given.counterIntuitive, own.counterIntuitive);
    EXPECT_EQ(given.heartCountingOnly, own.heartCountingOnly);
}

// Each corridor is one move, up on the left and down on the right: whichever goes first, the
// other character holds against its edge, a counter-intuitive move that only fits the hearts,
// a waiting move inserted into the other's straight route.
TEST(LevelFiguresTest, TwoCorridorsAreHeartCountingOnly) {
    const auto f = LevelFigures::Measure(MakeLevel(kCorridorBoard, {1, 1}, {14, 6}, 2));
    EXPECT_EQ(f.shortest, 2);
    EXPECT_EQ(f.solutions, (std::vector<std::string>{"du", "ud"}));
    EXPECT_EQ(f.ownShortest, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(f.counterIntuitive, 1);
    EXPECT_EQ(f.detours, 0);
    EXPECT_FALSE(f.trap);
    EXPECT_TRUE(f.heartCountingOnly);
    EXPECT_TRUE(f.waiting);
}

// The triangle at (4, 4) moves between (4, 4) and (4, 3); passing through (4, 4) three cells
// into a slide is safe in the game, as the triangle has left, but not under the strict reading.
constexpr const char* kStrictBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,E0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(LevelFiguresTest, TheStrictReadingKillsOnEitherCellOfATriangle) {
    const LevelModel game = MakeLevel(kStrictBoard, {1, 4}, {9, 1});
    const LevelModel strict = game.StrictTriangles();
    const struct {
        XY left;
        const char* input;
        TurnOutcome inGame;
        TurnOutcome strictly;
    } cases[] = {
        {{1, 4}, "right", TurnOutcome::Moved, TurnOutcome::Killed},
        {{1, 3}, "right", TurnOutcome::Killed, TurnOutcome::Killed},
        {{1, 5}, "right", TurnOutcome::Moved, TurnOutcome::Moved},
    };
    for (const auto& c : cases) {
        const LevelModel g = MakeLevel(kStrictBoard, c.left, {9, 1});
        const LevelModel s = g.StrictTriangles();
        const Direction d = Inputs(c.input)[0];
        EXPECT_EQ(TurnRules::Step(g, TurnRules::Start(g), d).outcome, c.inGame) << c.left;
        EXPECT_EQ(TurnRules::Step(s, TurnRules::Start(s), d).outcome, c.strictly) << c.left;
    }
    EXPECT_TRUE(strict.Strict());
    EXPECT_FALSE(game.Strict());
}

TEST(LevelFiguresTest, SolutionsAreTheSameUpToTurningAndMirroring) {
    EXPECT_EQ(LevelFigures::Canonical("urd"), LevelFigures::Canonical("lur"));  // a quarter turn
    EXPECT_EQ(LevelFigures::Canonical("urd"), LevelFigures::Canonical("uld"));  // mirrored
    EXPECT_EQ(LevelFigures::Canonical("urd"), LevelFigures::Canonical("dlu"));  // half a turn
    EXPECT_NE(LevelFigures::Canonical("urd"), LevelFigures::Canonical("udr"));
    EXPECT_NE(LevelFigures::Canonical("uud"), LevelFigures::Canonical("udd"));
}

}  // namespace
}  // namespace Zentrel::Solver
