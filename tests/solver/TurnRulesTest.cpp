#include <gtest/gtest.h>

#include "SolverTestUtils.h"
#include "solver/TurnRules.h"

namespace Zentrel::Solver {
namespace {

using Testing::CellOf;
using Testing::Inputs;
using Testing::kCorridorBoard;
using Testing::kCorridorExtraMoveBoard;
using Testing::MakeLevel;
using Testing::XY;

// One row of a rule table: both characters' start cells, the inputs, and what the last turn
// gives. End cells are checked for turns that come to rest; for lost turns, who died.
struct TurnCase {
    XY left;
    XY right;
    const char* inputs;
    TurnOutcome outcome;
    XY leftEnd{};
    XY rightEnd{};
    bool leftDies = false;
    bool rightDies = false;
};

void ExpectTurns(const char* board, const std::vector<TurnCase>& cases) {
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "left " << c.left << ", right " << c.right
                                          << ", inputs \"" << c.inputs << "\"");
        const LevelModel level = MakeLevel(board, c.left, c.right);
        const TurnResult result = TurnRules::Play(level, Inputs(c.inputs));
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == TurnOutcome::Moved || c.outcome == TurnOutcome::Solved) {
            EXPECT_EQ(CellOf(result.state.cells[0]), c.leftEnd);
            EXPECT_EQ(CellOf(result.state.cells[1]), c.rightEnd);
        } else {
            EXPECT_EQ(result.state.alive[0], !c.leftDies);
            EXPECT_EQ(result.state.alive[1], !c.rightDies);
        }
    }
}

constexpr TurnOutcome kMoved = TurnOutcome::Moved;

// Links on the ring keep their cells: (0, 5) and, in the middle columns, (8, 2).
constexpr const char* kEdgeBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
Y0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,Z0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, SlidesStopAtTheEdgeOfTheCroppedBoard) {
    ExpectTurns(kEdgeBoard, {
                                {{3, 3}, {12, 3}, "right", kMoved, {6, 3}, {14, 3}},
                                {{3, 3}, {12, 3}, "left", kMoved, {1, 3}, {9, 3}},
                                {{3, 3}, {12, 3}, "up", kMoved, {3, 6}, {12, 6}},
                                {{3, 3}, {12, 3}, "down", kMoved, {3, 1}, {12, 1}},
                                // A piece on the ring keeps its cell, and links are passed.
                                {{3, 5}, {11, 2}, "left", kMoved, {0, 5}, {8, 2}},
                            });
}

// Left: a wall at (4, 6), a corner opening left and down at (4, 4), the same corner turned a
// quarter (opening down and right) at (5, 2). Right: pipes across at (12, 6) and (14, 2), a
// pipe turned upright at (12, 4).
constexpr const char* kWallBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,P0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,C0,A0,A0,A0,A0,A0,A0,A0,P1,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,C1,A0,A0,A0,A0,A0,A0,A0,A0,P0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, WallsLetSlidesInAndOutOnlyThroughTheirOpenings) {
    ExpectTurns(kWallBoard,
                {
                    // Closed wall: stop before it. Pipe along the slide: pass through.
                    {{1, 6}, {9, 6}, "right", kMoved, {3, 6}, {14, 6}},
                    // Corner open toward the slide: stop inside. Upright pipe: stop before.
                    {{1, 4}, {9, 4}, "right", kMoved, {4, 4}, {11, 4}},
                    {{4, 1}, {9, 4}, "up", kMoved, {4, 4}, {9, 6}},
                    // From inside: closed sides hold the character, open ones let it out.
                    {{1, 4}, {9, 2}, "right up", kMoved, {4, 4}, {14, 2}},
                    {{1, 4}, {9, 2}, "right down", kMoved, {4, 1}, {14, 2}},
                    {{1, 2}, {9, 2}, "right left", kMoved, {1, 2}, {9, 2}},
                });
}

// Left half: (2, 2) facing up pairs with (5, 5) facing down. The portal of (7, 4) faces right,
// so it stands on x = 0 and pairs with the right half's (12, 6) facing down.
constexpr const char* kPortalBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,O3,A0,A0,A0,
A0,A0,A0,A0,A0,O3,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,O0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,O1,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, PortalsSendCharactersOnFromTheirPartner) {
    ExpectTurns(kPortalBoard,
                {
                    // Reaching (2, 2) ends the slide; it goes on downward from (5, 5).
                    {{4, 2}, {9, 1}, "left", kMoved, {5, 1}, {9, 1}},
                    // The border portal carries the left character into the right half.
                    {{1, 4}, {9, 1}, "right", kMoved, {12, 1}, {14, 1}},
                    // Standing on a portal, a character slides off it like any cell.
                    {{2, 2}, {9, 1}, "right", kMoved, {6, 2}, {14, 1}},
                    // Out of (7, 4) to the right is blocked at once: the zero-length slide
                    // still ends on a portal, which sends the character back to (12, 6).
                    {{1, 1}, {9, 6}, "right", kMoved, {6, 1}, {12, 1}},
                });
}

// Left: portals at (1, 3) facing left and (6, 3) facing right, both against the cropped edge.
// Right: a single portal at (11, 3).
constexpr const char* kEndlessBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,O2,A0,A0,A0,A0,O0,A0,A0,A0,A0,O1,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, ATurnThatNeverComesToRestIsLost) {
    ExpectTurns(kEndlessBoard, {
                                   // Both portals lead straight into the edge: handed back
                                   // and forth for ever.
                                   {{3, 3}, {9, 1}, "right", TurnOutcome::Stuck},
                                   // A portal without a partner holds the character on it.
                                   {{3, 1}, {11, 1}, "up", kMoved, {3, 6}, {11, 3}},
                                   {{3, 1}, {9, 1}, "up", kMoved, {3, 6}, {9, 6}},
                               });
}

// Left: a jumper facing left at (5, 3) against a wall, and one facing right at (5, 5) whose
// way is walled off. Right: a jumper facing down at (12, 6) under the cropped edge.
constexpr const char* kJumperBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,J3,A0,A0,A0,
A0,A0,A0,A0,A0,J0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,J2,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, JumpersLaunchACharacterWhoseSlideEndsOnThem) {
    ExpectTurns(kJumperBoard,
                {
                    {{3, 3}, {12, 2}, "right", kMoved, {1, 3}, {14, 2}},
                    {{3, 3}, {12, 2}, "up", kMoved, {3, 6}, {12, 1}},
                    // A blocked jumper keeps the character, and the next turn is taken.
                    {{2, 5}, {12, 2}, "right", kMoved, {5, 5}, {14, 2}},
                    {{2, 5}, {12, 2}, "right up", kMoved, {5, 6}, {14, 6}},
                    {{2, 5}, {12, 2}, "right right", kMoved, {5, 5}, {14, 2}},
                });
}

// Left: a lock at (4, 1) with a jumper facing left against it at (3, 1), a trigger at (1, 5).
// Right: a trigger at (10, 3) in front of a lock at (13, 3).
constexpr const char* kLockBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,T0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,T0,A0,A0,L0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,J2,L0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, TriggersOpenTheLocksOfTheirHalf) {
    ExpectTurns(kLockBoard,
                {
                    // The right slide's stop point was fixed before it took the trigger; the
                    // left jumper sends its character back.
                    {{1, 1}, {9, 3}, "right", kMoved, {1, 1}, {12, 3}},
                    // The open right lock is passed; the right trigger leaves the left lock.
                    {{1, 1}, {9, 3}, "right right", kMoved, {1, 1}, {14, 3}},
                    // The left trigger opens its lock and takes the jumper off the board.
                    {{1, 1}, {9, 3}, "up down right", kMoved, {6, 1}, {14, 1}},
                });
    const LevelModel level = MakeLevel(kLockBoard, {1, 1}, {9, 3});
    EXPECT_EQ(TurnRules::Play(level, Inputs("right")).state.openHalves, LevelModel::kRightHalf);
    EXPECT_EQ(TurnRules::Play(level, Inputs("up")).state.openHalves, LevelModel::kLeftHalf);
}

// The left character's slide reaches the border portal (7, 2), comes out of (9, 5) and takes
// the right trigger at (10, 5). The right half's lock (13, 3) carries a jumper at (12, 3); a
// jumper at (14, 1) facing up launches toward the lock at (14, 4).
constexpr const char* kCrossTriggerBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,O0,T0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,L0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,J2,L0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,O0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,J1,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, ATriggerTakenByOneCharacterCountsForTheOtherFromThatStepOn) {
    ExpectTurns(kCrossTriggerBoard,
                {
                    // The right slide ends on its jumper before the left one, through the portal,
                    // takes the trigger: the jumper still sends it back.
                    {{3, 2}, {9, 3}, "right", kMoved, {14, 5}, {9, 3}},
                    // The launch from (14, 1) starts after the trigger: the lock at (14, 4) is
                    // open by then.
                    {{3, 2}, {9, 1}, "right", kMoved, {14, 5}, {14, 6}},
                    // Reads that the trigger cannot change are fine.
                    {{3, 2}, {9, 6}, "right", kMoved, {14, 5}, {14, 6}},
                });
}

// Left: a triangle at (4, 4) pointing up, so it shuttles to (4, 3); a diamond at (1, 6).
// Right: a diamond at (10, 3), a triangle at (12, 4) shuttling to (12, 3), and walls at
// (9, 4) and (14, 4) that hold the right character in row 3 on "up". A triangle at (13, 6)
// pointing right shuttles onto a jumper at (12, 6) that faces the cropped edge.
constexpr const char* kTriangleBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,D0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,J1,E3,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,E0,A0,A0,A0,A0,W0,A0,A0,E0,A0,W0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,D0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

TEST(TurnRulesTest, TrianglesKillOnlyWhereTheirCollidersMeetACharacter) {
    const TurnOutcome killed = TurnOutcome::Killed;
    ExpectTurns(kTriangleBoard,
                {
                    // Through the cell the triangle steps into.
                    {{1, 3}, {9, 1}, "right", killed, {}, {}, true, false},
                    // Through the cell it leaves, three cells into the slide: gone by then.
                    {{1, 4}, {9, 1}, "right", kMoved, {6, 4}, {14, 1}},
                    // Standing in the cell it steps into and leaving at once: out before it comes.
                    {{4, 3}, {9, 1}, "down", kMoved, {4, 1}, {9, 1}},
                    // Held there by a jumper that faces the edge: met.
                    {{1, 5}, {12, 6}, "up", killed, {}, {}, false, true},
                    // A neighbouring row is safe.
                    {{1, 5}, {9, 1}, "right", kMoved, {6, 5}, {14, 1}},
                    // The second diamond switches the colliders off before the triangle.
                    {{1, 5}, {9, 3}, "up right", TurnOutcome::Solved, {6, 6}, {14, 3}},
                    // Sliding left the right character takes the diamond at (10, 3) after passing
                    // (12, 3), which the triangle has not reached yet.
                    {{1, 5}, {14, 3}, "up left", TurnOutcome::Solved, {1, 6}, {9, 3}},
                    // Only the first diamond: the colliders stay on.
                    {{1, 5}, {9, 3}, "right", killed, {}, {}, false, true},
                });
}

TEST(TurnRulesTest, TrianglesAlternateBetweenTheirTwoCells) {
    const LevelModel level = MakeLevel(kTriangleBoard, {1, 5}, {9, 1});
    // Listed by cell number: from the bottom row up.
    const XY expected[][2] = {{{4, 4}, {4, 3}}, {{12, 4}, {12, 3}}, {{13, 6}, {12, 6}}};
    ASSERT_EQ(level.TriangleCount(), 3);
    for (int triangle = 0; triangle < 3; ++triangle) {
        EXPECT_EQ(CellOf(level.TriangleCell(triangle, 0)), expected[triangle][0]);
        EXPECT_EQ(CellOf(level.TriangleCell(triangle, 1)), expected[triangle][1]);
        EXPECT_EQ(CellOf(level.TriangleCell(triangle, 2)), expected[triangle][0]);
    }
    // Starting on a triangle is death before the first turn.
    const LevelModel onTriangle = MakeLevel(kTriangleBoard, {4, 4}, {9, 1});
    EXPECT_TRUE(TurnRules::Start(onTriangle).lost);
    EXPECT_EQ(TurnRules::Step(onTriangle, TurnRules::Start(onTriangle), Direction::Up).outcome,
              TurnOutcome::Refused);
}

TEST(TurnRulesTest, BudgetExtraMovesAndReversedLevels) {
    const LevelModel level = MakeLevel(kCorridorBoard, {1, 1}, {14, 6}, 2);
    // Blocked for both, still charged.
    const TurnResult blocked = TurnRules::Play(level, Inputs("left"));
    EXPECT_EQ(blocked.outcome, TurnOutcome::Moved);
    EXPECT_EQ(blocked.state.movesLeft, 1);
    EXPECT_EQ(TurnRules::Play(level, Inputs("left left")).state.movesLeft, 0);
    EXPECT_EQ(TurnRules::Play(level, Inputs("left left up")).outcome, TurnOutcome::Refused);

    // An extra move gives the turn's move back.
    const LevelModel extra = MakeLevel(kCorridorExtraMoveBoard, {1, 1}, {14, 6}, 1);
    EXPECT_EQ(TurnRules::Play(extra, Inputs("up")).state.movesLeft, 1);
    EXPECT_EQ(TurnRules::Play(extra, Inputs("up down")).outcome, TurnOutcome::Solved);

    const LevelModel reversed = MakeLevel(kCorridorBoard, {1, 1}, {14, 6}, 1, true);
    const TurnResult up = TurnRules::Play(reversed, Inputs("up"));
    EXPECT_EQ(up.outcome, TurnOutcome::Solved);
    EXPECT_EQ(CellOf(up.state.cells[0]), (XY{1, 6}));
    EXPECT_EQ(CellOf(up.state.cells[1]), (XY{14, 1}));
}

}  // namespace
}  // namespace Zentrel::Solver
