#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "solver/LevelModel.h"
#include "solver/TurnRules.h"

namespace Zentrel::Solver::Testing {

// A cell as (column, row), (0, 0) at the bottom left, for readable tables.
struct XY {
    int x = 0;
    int y = 0;

    bool operator==(const XY&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const XY& cell) {
        return out << "(" << cell.x << ", " << cell.y << ")";
    }
};

// Each character in a walled corridor: the left one in column 1 with its diamond at the top,
// the right one in column 14 with its diamond at the bottom.
inline constexpr const char* kCorridorBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,D0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,D0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

// The corridors again, with an extra move at (1, 3) on the left character's way up.
inline constexpr const char* kCorridorExtraMoveBoard = R"(
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
A0,D0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,M0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,A0,A0,
A0,A0,W0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,W0,D0,A0,
A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,A0,
)";

inline int Index(XY cell) {
    return LevelModel::CellIndex(cell.x, cell.y);
}
inline XY CellOf(int index) {
    return {LevelModel::CellX(index), LevelModel::CellY(index)};
}

inline LevelInput MakeInput(std::string_view text, XY left, XY right, int moves = 5,
                            bool reversed = false) {
    LevelInput input;
    input.timing = RulesTiming::Shipped();
    const WorldPoint l = LevelModel::CellCentre(left.x, left.y);
    const WorldPoint r = LevelModel::CellCentre(right.x, right.y);
    input.characterPositions = {l, r};
    input.entityData = std::string(text);
    input.moveCount = moves;
    input.reversed = reversed;
    return input;
}

// Builds a level that must parse; the characters stand on the centres of the given cells.
inline LevelModel MakeLevel(std::string_view text, XY left, XY right, int moves = 5,
                            bool reversed = false) {
    std::string error;
    auto level = LevelModel::Parse(MakeInput(text, left, right, moves, reversed), &error);
    if (!level) {
        ADD_FAILURE() << "level does not parse: " << error;
        return *LevelModel::Parse(MakeInput("", {3, 3}, {12, 3}));
    }
    return *level;
}

// Reads inputs written as direction tokens separated by spaces, such as "right up".
inline std::vector<Direction> Inputs(std::string_view tokens) {
    std::vector<Direction> inputs;
    while (!tokens.empty()) {
        const auto space = tokens.find(' ');
        const std::string_view token = tokens.substr(0, space);
        tokens = space == std::string_view::npos ? std::string_view{} : tokens.substr(space + 1);
        if (token.empty()) continue;
        auto direction = ParseDirection(token);
        if (!direction) ADD_FAILURE() << "not a direction: " << token;
        inputs.push_back(direction.value_or(Direction::Up));
    }
    return inputs;
}

inline const char* OutcomeName(TurnOutcome outcome) {
    switch (outcome) {
        case TurnOutcome::Refused:
            return "Refused";
        case TurnOutcome::Moved:
            return "Moved";
        case TurnOutcome::Solved:
            return "Solved";
        case TurnOutcome::Killed:
            return "Killed";
        case TurnOutcome::Stuck:
            return "Stuck";
    }
    return "?";
}

}  // namespace Zentrel::Solver::Testing

namespace Zentrel::Solver {
inline void PrintTo(TurnOutcome outcome, std::ostream* out) {
    *out << Testing::OutcomeName(outcome);
}
}  // namespace Zentrel::Solver
