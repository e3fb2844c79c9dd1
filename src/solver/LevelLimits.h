#pragma once

namespace Zentrel::Solver {

// What every level must hold on its own, by its place in a set: the game's level check, the
// level tool and the level generator all measure against these (LevelSetFigures holds what a
// set must hold as a whole).
class LevelLimits {
public:
    // No level needs more hearts.
    static constexpr int kMaxHearts = 5;
    // Levels up to this number take at most kEarlyMoves turns.
    static constexpr int kEarlyLevels = 10;
    static constexpr int kEarlyMoves = 3;
    // After the first kRandomLevels, random play may solve a level at most once in
    // kRandomTries tries.
    static constexpr int kRandomLevels = 20;
    static constexpr int kRandomTries = 200;
    static constexpr double kRandomShare = 1.0 / kRandomTries;
};

}  // namespace Zentrel::Solver
