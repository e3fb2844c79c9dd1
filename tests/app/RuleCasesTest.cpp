/*
 * Plays small drawn boards twice, once with the solver's turn rules and once with the headless
 * game, and compares both with a written outcome. A case is turned into one GameLevel that both
 * sides share, and each side's end state is reduced to the same Outcome form, so a plain equality
 * decides. Character order and the state after a solve are levelled out on all three sides in the
 * same way; a change to that form must be made in the expected, the solver's and the game's
 * version together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "headless/HeadlessGame.h"
#include "app/SolveCommand.h"
#include "game/board/GameLevel.h"
#include "game/flow/GameContent.h"
#include "solver/TurnRules.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

using Solver::Direction;
using Solver::LevelModel;

// A rule drawn on a board, played by the game and by the solver, and what both must answer.
// The board is 8 rows of 16 cells, the top row first, a bar between the halves: "." an empty
// cell, "@" a character's start, anything else the cell's token. The rim (the outer ring and
// the two middle columns) keeps only the cells that hold a piece.
struct RuleCase {
    // Names the case in the failure output, through the trace in the test and the cell count check
    // in LevelOf.
    const char* name;
    // Index 0 is the top row, while the cells below count rows from the bottom: board[4] is row 3
    // and board[0] is row 7. Columns run from 0 to 15 across both halves, the bar not counted.
    std::array<const char*, 8> board;
    // One turn per letter, and both characters answer each one. In the wall case "RL" takes the
    // left character from column 2 to 4, before the wall at 5, and then back to 1; the right one
    // goes from 13 to 14 and then to 11, after the wall at 10.
    const char* inputs;  // 'U', 'D', 'L', 'R'
    // Where the left and the right character end; {-1, -1} for one that died (a death keeps the
    // place it came at, between cells). Once solved the attempt is over and only that counts.
    std::array<std::array<int, 2>, 2> cells;
    // The budget less the turns that were accepted, plus what was picked up. With a budget of 1
    // and an extra move on the path, "RU" goes 1 - 1 + 1 = 1 after the first turn and 0 after the
    // second. A refused turn costs nothing.
    int movesLeft = 0;
    // When true, the cells and moves left written in the case are not compared at all, because
    // Expected stops at this flag.
    bool solved = false;
    // The budget the level starts with, not the number of inputs; a case may send more inputs than
    // this to see the surplus refused.
    int moves = 5;
    // Turns the input round for the right character: 'R' takes it from column 12 to 9 while the
    // left one still goes from 3 to 6.
    bool reversed = false;
};

// What a played attempt came to, as either implementation reports it.
struct Outcome {
    // Sorted by column and then row, so two outcomes can be compared without knowing which
    // character is which. A dead one sorts to the front whichever half it came from.
    std::vector<std::array<int, 2>> characters;  // column and row, -1 for the dead; sorted
    int movesLeft = 0;
    bool solved = false;

    // Compares all the members, so a solved outcome must leave the other two at their defaults to
    // equal another solved one.
    bool operator==(const Outcome&) const = default;
    // GoogleTest prints both sides of a failed comparison through this operator.
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        out << "{";
        for (const auto& c : o.characters) out << "(" << c[0] << ", " << c[1] << ") ";
        return out << "moves left " << o.movesLeft << (o.solved ? ", solved" : "") << "}";
    }
};

GameLevel LevelOf(const RuleCase& c) {
    GameLevel level;
    // Drops whatever positions a new level may come with, so only the drawn characters count.
    level.characterPositions.clear();
    level.moveCount = c.moves;
    level.reversed = c.reversed;
    for (int row = 0; row < 8; ++row) {
        std::istringstream cells(c.board[static_cast<size_t>(row)]);
        // Counts cells, not words: the bar is skipped before the count goes up, so the right half
        // starts at column 8.
        int x = 0;
        for (std::string cell; cells >> cell;) {
            if (cell == "|") continue;
            const int y = 7 - row;
            if (cell == "@") {
                const Solver::WorldPoint p = LevelModel::CellCentre(x, y);
                // Characters are met in reading order, top row first, so a right one drawn higher
                // than the left one would come first here; the sort below puts that right.
                level.characterPositions.push_back({p.x, p.y});
            }
            // A start cell is written as an empty one, because the character itself is carried by
            // characterPositions. Each cell is followed by a comma and the rows run on without a
            // line break.
            level.entityData += (cell == "." || cell == "@" ? std::string("A0") : cell) + ",";
            ++x;
        }
        // A cell left out or typed twice would shift every later cell of the level, so a row of
        // the wrong length is reported with its case and number. The check does not stop the
        // conversion.
        EXPECT_EQ(x, 16) << c.name << ": row " << row << " has " << x << " cells";
    }
    // The left character first, as the level files list them.
    std::sort(level.characterPositions.begin(), level.characterPositions.end(),
              [](const Engine::Vec2& a, const Engine::Vec2& b) { return a.x < b.x; });
    return level;
}

Outcome Expected(const RuleCase& c) {
    Outcome o;
    o.solved = c.solved;
    // Returns before the characters and moves are filled in, as the two players below also do, so
    // solved outcomes are equal whatever the board looks like.
    if (o.solved) return o;
    for (const auto& cell : c.cells) o.characters.push_back(cell);
    // The cases list the left character first; after this the order is the one the played outcomes
    // use. In the case with a dead character, {-1, -1} comes before {9, 1}.
    std::sort(o.characters.begin(), o.characters.end());
    o.movesLeft = c.movesLeft;
    return o;
}

Direction DirectionOf(char input) {
    switch (input) {
        case 'U':
            return Direction::Up;
        case 'D':
            return Direction::Down;
        case 'L':
            return Direction::Left;
        // Takes 'R' and also any letter that is not one of the other three, so a mistyped input
        // plays as a move to the right.
        default:
            return Direction::Right;
    }
}

Outcome PlayedBySolver(const GameLevel& level, const std::string& inputs) {
    std::string error;
    const auto model = App::SolveCommand::Model(level, error);
    if (!model) {
        ADD_FAILURE() << "the solver cannot model the level: " << error;
        // An empty outcome has no characters and is not solved, so it equals no expected one, and
        // the comparison in the test fails as well.
        return {};
    }
    Solver::State state = Solver::TurnRules::Start(*model);
    for (char input : inputs) {
        const Solver::TurnResult turn = Solver::TurnRules::Step(*model, state, DirectionOf(input));
        // A refused turn leaves the state as it was and the loop goes on with the next letter.
        // This is what the spent budget case needs: with 2 moves, "RLU" ends where "RL" did, at
        // {1, 3} and {9, 3} with 0 left.
        if (turn.outcome != Solver::TurnOutcome::Refused) state = turn.state;
    }
    Outcome o;
    o.solved = state.solved;
    if (o.solved) return o;
    // Relies on exactly two characters, which the test asserts before it calls this.
    for (size_t i = 0; i < 2; ++i) {
        const int cell = state.cells[i];
        // A dead character is given -1 for both numbers in place of the cell the state still
        // holds, since the game's side does not compare the place of a death either.
        o.characters.push_back(
            state.alive[i] ? std::array<int, 2>{LevelModel::CellX(cell), LevelModel::CellY(cell)}
                           : std::array<int, 2>{-1, -1});
    }
    std::sort(o.characters.begin(), o.characters.end());
    o.movesLeft = state.movesLeft;
    return o;
}

// The game must already have been started on the case's level; this only sends the inputs and
// reads the result.
Outcome PlayedByGame(App::HeadlessGame& game, const std::string& inputs) {
    for (char input : inputs) {
        game.Move(input);
        // Lets the turn finish, animations included, before the next key, so that each letter is a
        // turn of its own as it is for the solver.
        game.Settle();
    }
    const nlohmann::json state = nlohmann::json::parse(App::HeadlessGame::StateJson(true));
    Outcome o;
    // Solved, the game goes on to its next level: what stands on the board is that one's.
    o.solved = state["solved"].get<bool>();
    if (o.solved) return o;
    for (const auto& c : state["characters"]) {
        // Checked before the position is read, because a dead character may lie between cells and
        // would fail the checks for a cell's centre.
        if (!c["alive"].get<bool>()) {
            o.characters.push_back({-1, -1});
            continue;
        }
        // Turns world units into cell numbers: a character at (-6.5, -0.5) is in column 1, row 3,
        // and the board's own centre falls between columns 7 and 8.
        const float x = c["x"].get<float>() + 7.5f, y = c["y"].get<float>() + 3.5f;
        // A living character comes to rest on a cell's centre, or the turn is not over.
        EXPECT_NEAR(x, std::round(x), 1e-3f);
        EXPECT_NEAR(y, std::round(y), 1e-3f);
        // Rounded and not cut off, since a float a little under 6 would otherwise be read as
        // column 5.
        o.characters.push_back(
            {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
    }
    std::sort(o.characters.begin(), o.characters.end());
    o.movesLeft = state["movesLeft"].get<int>();
    return o;
}

// clang-format off
const RuleCase kCases[] = {
    {"an empty half: the slide ends on the last cell inside the rim",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . @ . . . . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "R", {{{6, 3}, {14, 3}}}, 4},
    {"a wall stops the slide in the cell before it",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . @ . . W0 . . | . . W0 . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RL", {{{1, 3}, {11, 3}}}, 3},
    {"a corner open toward the slide holds it; its other opening lets it out",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . @ . . C0 . . | . . . . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RD", {{{5, 1}, {14, 1}}}, 3},
    {"from inside a corner a move toward a closed side stays, and still takes a heart",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . @ . . C0 . . | . . . . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RU", {{{5, 3}, {14, 6}}}, 3},
    {"a corner entered through a closed side stops the slide before it",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . C0 . . @ . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "L", {{{4, 3}, {9, 3}}}, 4},
    {"a turned corner has its openings turned with it",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . C2 . . @ . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "LU", {{{3, 6}, {9, 6}}}, 3},
    {"a pipe along the slide lets it through, one across it stops it",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . @ . P0 . . . | . @ . P1 . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "R", {{{6, 3}, {10, 3}}}, 4},
    {"a trigger opens the locks of its own half only",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". @ . . . . . . | . @ . . . . . .",
      ". T0 . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . L0 . . . | . . . . L0 . . .",
      ". . . . . . . . | . . . . . . . ."},
     "DR", {{{6, 1}, {11, 1}}}, 3},
    {"a portal ends the slide and sends the character out of its partner",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . O1 . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". @ . . O0 . . . | . . . . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "R", {{{2, 6}, {14, 3}}}, 4},
    {"a jumper launches a character whose slide ends on it",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . @ . . . . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . J1 . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "D", {{{3, 6}, {12, 1}}}, 4},
    {"a jumper that faces the rim cannot launch: the character stays on it",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . @ . . . J0 . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "R", {{{6, 3}, {14, 3}}}, 4},
    {"a triangle steps back, out of the row, as the turn begins, and home again on the next",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". @ . . E0 . . . | . . . . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RU", {{{6, 6}, {14, 6}}}, 3},
    {"a triangle that steps onto a character kills it, and the attempt takes no more turns",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". E0 . . . . . . | . . . . . . . .",
      ". @ . . . . . . | . . . . . @ . .",
      ". . . . . . . . | . . . . . . . ."},
     "LU", {{{-1, -1}, {9, 1}}}, 4},
    {"an extra move on the way gives the heart back",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". @ . M0 . . . . | . . . . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RU", {{{6, 6}, {14, 6}}}, 0, false, 1},
    {"in a reversed level the right character moves against the input",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . @ . . . . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "R", {{{6, 3}, {9, 3}}}, 4, false, 5, true},
    {"in a reversed level up and down are turned too",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . @ . . . . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "U", {{{3, 6}, {12, 1}}}, 4, false, 5, true},
    {"without an extra move on the way the second turn is refused",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . M0 . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". @ . . . . . . | . . . . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RU", {{{6, 3}, {14, 3}}}, 0, false, 1},
    {"with the budget spent a move is refused",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . @ . . . . | . . . . @ . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RLU", {{{1, 3}, {9, 3}}}, 0, false, 2},
    {"the second diamond solves the level",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . @ . . D0 . . | . . D0 . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "RL", {{{1, 3}, {9, 3}}}, 3, true},
    {"one diamond of two does not",
     {". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . @ . . D0 . . | . . D0 . . @ . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . .",
      ". . . . . . . . | . . . . . . . ."},
     "R", {{{6, 3}, {14, 3}}}, 4},
};
// clang-format on

class RuleCasesTest : public ::testing::Test {
protected:
    // One folder serves all the cases, as they are played in a single test.
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-rule-cases"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

// Each rule of the pieces, played by the game through its keys and by the solver's model of the
// rules: both must come to the drawn outcome, so that a rule changed in one and not the other
// fails here at once, on a board small enough to read.
TEST_F(RuleCasesTest, TheGameAndTheSolverComeToTheDrawnOutcome) {
    const GameContent& content = GameContent::Shipped();
    for (const RuleCase& c : kCases) {
        // Adds the case's name to any failure in this pass of the loop, including those raised
        // inside the helpers.
        SCOPED_TRACE(c.name);
        const GameLevel level = LevelOf(c);
        // Stops the whole test and not just this case, as the solver's side reads two characters
        // by index.
        ASSERT_EQ(level.characterPositions.size(), 2u);
        const Outcome expected = Expected(c);
        // EXPECT and not ASSERT, so the game is still played when the solver is wrong, and the
        // output shows whether one side departs from the drawing or both.
        EXPECT_EQ(PlayedBySolver(level, c.inputs), expected) << "the solver";
        // A new game for each case, destroyed at the end of the pass, so the next case starts on
        // its own board and not where this one ended.
        App::HeadlessGame game(content, dir, level);
        EXPECT_EQ(PlayedByGame(game, c.inputs), expected) << "the game";
    }
}

}  // namespace Zentrel
