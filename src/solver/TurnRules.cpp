/*
 * Starts an attempt and advances it, one TurnSimulation per turn. The state passed in is const and
 * the new one is returned, so a search can try several directions from the same state.
 */
#include "solver/TurnRules.h"

#include "solver/TurnSimulation.h"

namespace Zentrel::Solver {

State TurnRules::Start(const LevelModel& level) {
    State state;
    for (int i = 0; i < 2; ++i) {
        state.cells[i] = static_cast<std::uint8_t>(level.CharacterCell(i));
        // The first fixed step finds it inside the triangle's collider.
        if (level.IsTriangleHome(level.CharacterCell(i))) {
            state.alive[i] = false;
            state.lost = true;
        }
    }
    state.movesLeft = level.MoveCount();
    return state;
}

TurnResult TurnRules::Step(const LevelModel& level, const State& state, Direction direction) {
    return TurnSimulation(level, state, direction).Run();
}

TurnResult TurnRules::Play(const LevelModel& level, const std::vector<Direction>& inputs) {
    // An empty input list returns the start state as Refused. Otherwise the result is that of the
    // last turn tried, and inputs after a Solved or lost turn are ignored.
    TurnResult result{Start(level), TurnOutcome::Refused};
    for (Direction direction : inputs) {
        result = Step(level, result.state, direction);
        if (result.outcome != TurnOutcome::Moved) break;
    }
    return result;
}

}  // namespace Zentrel::Solver
