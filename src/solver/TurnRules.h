#pragma once

#include <vector>

#include "solver/Direction.h"
#include "solver/LevelModel.h"
#include "solver/State.h"
#include "solver/TurnResult.h"

namespace Zentrel::Solver {

// One turn of the game, played on the game's own clock by TurnSimulation: the slides, the
// pickups they sweep, portals and jumpers, the triangles' steps and every contact are decided
// on the same fixed steps, with the same numbers (RulesTiming), as in the game. A turn that
// kills a character ends the attempt (the game refuses turns until undo or restart), unless the
// other character takes the second diamond later in that same turn, which solves the level.
class TurnRules {
public:
    // The state at the level's start. A character that starts on a triangle dies at once.
    static State Start(const LevelModel& level);

    // Applies one input to both characters exactly as the game's move driver does.
    static TurnResult Step(const LevelModel& level, const State& state, Direction direction);

    // Plays inputs from the start until one is not a plain move; answers the last turn.
    static TurnResult Play(const LevelModel& level, const std::vector<Direction>& inputs);
};

}  // namespace Zentrel::Solver
