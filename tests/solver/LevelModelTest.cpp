/*
 * Parses small text boards into a LevelModel and queries the result: pieces, rotations, existing
 * cells, character numbering, portal pairs and slides. Board text is a list of comma-separated
 * tokens running left to right from the top row, y = 7, down to y = 0, and Index turns a
 * coordinate pair into the cell number the model uses. Character positions are passed separately
 * from the text. Invalid input is tested through Parse, which yields an empty result and can fill
 * in an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "SolverTestUtils.h"
#include "solver/LevelModel.h"

namespace Zentrel::Solver {
namespace {

using Testing::Index;
using Testing::MakeInput;
using Testing::MakeLevel;
using Testing::XY;

// The top row in full, then nothing: the rest of the board is empty. (0, 7) holds a corner
// turned by digit 5, (3, 7) a pipe, (15, 7) a diamond.
constexpr const char* kTopRow = "C5,A0,A7,P0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,D0";

TEST(LevelModelTest, ReadsTheTokensWhateverTheLayout) {
    // The variants add line breaks, blanks, empty tokens at the end, a stray letter after a digit
    // and a seventeenth token that is empty floor. None of these may shift a piece to another
    // cell.
    const char* layouts[] = {
        kTopRow,
        "C5,A0,A7,P0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,D0,\r\n",
        "  C5 ,\tA0,A7,\nP0,A0,A0,A0,A0,\r\nA0,A0,A0,A0,A0,A0,A0,D0,,,",
        "C5x,A0,A7,P0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,D0,A0",
    };
    for (const char* text : layouts) {
        SCOPED_TRACE(text);
        const LevelModel level = MakeLevel(text, {3, 3}, {12, 3});
        EXPECT_EQ(level.KindAt(Index({0, 7})), PieceKind::WallCorner);
        // Digit 5 comes out as rotation 1, the same as 5 modulo 4.
        EXPECT_EQ(level.RotationAt(Index({0, 7})), 1);
        EXPECT_EQ(level.KindAt(Index({2, 7})), PieceKind::Empty);
        EXPECT_EQ(level.KindAt(Index({3, 7})), PieceKind::WallPipe);
        EXPECT_EQ(level.KindAt(Index({15, 7})), PieceKind::Diamond);
        EXPECT_EQ(level.PickupCount(), 1);
        // The first and last 16 cells are skipped so that the filled top row is not expected to be
        // empty.
        for (int cell = 16; cell < LevelModel::kCellCount - 16; ++cell) {
            EXPECT_EQ(level.KindAt(cell), PieceKind::Empty);
        }
    }
}

TEST(LevelModelTest, RejectsWhatTheGameCouldNotBuild) {
    struct Case {
        const char* name;
        const char* text;
        XY left;
        XY right;
    };
    // Exactly one token for each cell of the board, so whatever is appended lies beyond it. An
    // extra piece there is refused, while an extra empty token is accepted below.
    std::string full;
    for (int i = 0; i < LevelModel::kCellCount; ++i) full += "A0,";
    // The table stores raw pointers into these strings, so they have to stay alive and unchanged
    // until the loop is done.
    const std::string pieceBeyond = full + "W0,";
    const std::string emptyBeyond = full + "A0,";
    // The last two rows fail through the characters alone: x = 3 and x = 5 are both in the left
    // half, and (0, 3) is a rim cell that does not exist while it is empty.
    const Case cases[] = {
        {"unknown id", "X0", {3, 3}, {12, 3}},
        {"character in the text", "B0", {3, 3}, {12, 3}},
        {"no digit", "W", {3, 3}, {12, 3}},
        {"no decimal digit", "Wx", {3, 3}, {12, 3}},
        {"piece beyond the board", pieceBeyond.c_str(), {3, 3}, {12, 3}},
        {"both characters left", "", {3, 3}, {5, 3}},
        {"character on a cropped cell", "", {0, 3}, {12, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(LevelModel::Parse(MakeInput(c.text, c.left, c.right), &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(LevelModel::Parse(MakeInput(emptyBeyond, {3, 3}, {12, 3})));

    // A character between two cells does not stand on a centre.
    LevelInput offCentre = MakeInput("", {3, 3}, {12, 3});
    // Just this position differs from an input that parses, so the refusal can have no other
    // cause. The error argument is left out here, which Parse permits.
    offCentre.characterPositions[0] = {-4.0f, -0.5f};
    EXPECT_FALSE(LevelModel::Parse(offCentre));
}

TEST(LevelModelTest, CroppingKeepsTheInteriorAndOccupiedRimCells) {
    // A wall on the rim at (0, 3) and a link in the middle column at (7, 6).
    std::string text;
    // Tokens are built in reading order: k = 64 gives (0, 3) and k = 23 gives (7, 6), since 7 - 23
    // / 16 is 6.
    for (int k = 0; k < LevelModel::kCellCount; ++k) {
        const int x = k % 16;
        const int y = 7 - k / 16;
        text += (x == 0 && y == 3) ? "W0," : (x == 7 && y == 6) ? "Y0," : "A0,";
    }
    const LevelModel level = MakeLevel(text, {3, 3}, {12, 3});
    int cells = 0;
    for (int x = 0; x < LevelModel::kWidth; ++x) {
        for (int y = 0; y < LevelModel::kHeight; ++y) {
            // Column 0, column 15 and the two middle columns 7 and 8 are outside the interior, as
            // are rows 0 and 7.
            const bool interior = (x >= 1 && x <= 6) || (x >= 9 && x <= 14);
            const bool expected =
                (interior && y >= 1 && y <= 6) || (x == 0 && y == 3) || (x == 7 && y == 6);
            EXPECT_EQ(level.HasCell(x, y), expected) << "cell " << x << ", " << y;
            cells += level.HasCell(x, y);
        }
    }
    // The two halves have 6 * 6 cells each, which makes 72, and the two occupied cells outside
    // them bring it to 74.
    EXPECT_EQ(cells, 74);
    // Coordinates off the board are a valid question and get false, so callers can probe
    // neighbours without checking bounds first.
    EXPECT_FALSE(level.HasCell(-1, 3));
    EXPECT_FALSE(level.HasCell(16, 3));
    EXPECT_FALSE(level.HasCell(3, 8));
}

TEST(LevelModelTest, CharactersAreNumberedByTheirHalf) {
    // The first position given is in the right half and the second in the left, the reverse of the
    // numbering expected below.
    LevelInput input = MakeInput("", {12, 3}, {3, 5});
    const auto level = LevelModel::Parse(input);
    // Stops the test here on failure, because the following lines dereference the result.
    ASSERT_TRUE(level);
    EXPECT_EQ(level->CharacterCell(0), Index({3, 5}));
    EXPECT_EQ(level->CharacterCell(1), Index({12, 3}));
}

TEST(LevelModelTest, PortalsPairWithinTheHalfOfTheirBorder) {
    // (1, 5) facing up and (6, 2) facing left are left portals; (7, 4) facing right stands
    // on x = 0 and pairs with (10, 1) facing down in the right half.
    constexpr const char* board = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,O1,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,O0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,O2,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,O3,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";
    const LevelModel level = MakeLevel(board, {3, 3}, {12, 3});
    // Pairs are checked in both directions. Column 7 belongs to the left eight columns, yet its
    // portal joins the right half; counted on the left it would make three portals there and leave
    // (10, 1) alone.
    EXPECT_EQ(level.PortalPartner(Index({1, 5})), Index({6, 2}));
    EXPECT_EQ(level.PortalPartner(Index({6, 2})), Index({1, 5}));
    EXPECT_EQ(level.PortalPartner(Index({7, 4})), Index({10, 1}));
    EXPECT_EQ(level.PortalPartner(Index({10, 1})), Index({7, 4}));
    EXPECT_EQ(level.FacingAt(Index({10, 1})), Direction::Down);
}

TEST(LevelModelTest, AJumperLeavesTheBoardWhileTheLockBehindItIsOpen) {
    // A lock at (4, 3). Jumpers at (3, 3) facing left and (5, 3) facing right rest against it;
    // (4, 4) facing down has its back to (4, 5) and stays.
    constexpr const char* board = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,J3,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,J2,L0,J0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";
    const LevelModel level = MakeLevel(board, {1, 1}, {12, 3});
    // The open argument is a set of halves, with 0 for none. The lock lies in the left half, so
    // opening the right half changes nothing for the jumper at (3, 3). The last row shows that
    // being next to an open lock is not enough: the jumper's back must be against it.
    const struct {
        XY cell;
        std::uint8_t open;
        TransporterKind expected;
    } cases[] = {
        {{3, 3}, 0, TransporterKind::Jumper},
        {{3, 3}, LevelModel::kRightHalf, TransporterKind::Jumper},
        {{3, 3}, LevelModel::kLeftHalf, TransporterKind::None},
        {{5, 3}, LevelModel::kLeftHalf, TransporterKind::None},
        {{4, 4}, LevelModel::kLeftHalf, TransporterKind::Jumper},
    };
    for (const auto& c : cases) {
        // The braces turn the mask into an int, as a std::uint8_t would be printed as a character.
        EXPECT_EQ(level.TransporterAt(Index(c.cell), c.open), c.expected)
            << c.cell << " with open halves " << int{c.open};
    }
    // The open lock lets a slide through; so does the jumper that went with it.
    EXPECT_EQ(level.StopCell(Index({1, 3}), Direction::Right, 0), Index({3, 3}));
    // With the lock open, (3, 3), (4, 3) and (5, 3) are all passable. The slide then ends at (6,
    // 3), the last cell before the cropped column 7.
    EXPECT_EQ(level.StopCell(Index({1, 3}), Direction::Right, LevelModel::kLeftHalf),
              Index({6, 3}));
}

}  // namespace
}  // namespace Zentrel::Solver
