/*
 * Answers a turn from a map of turns already played, calling TurnRules::Step on a miss and fitting
 * the stored result to the caller's turn count and budget.
 */
#include "solver/TurnCache.h"

#include "solver/TurnRules.h"

namespace Zentrel::Solver {

TurnResult TurnCache::Step(const State& state, Direction input) {
    if (state.solved || state.lost || !state.alive[0] || !state.alive[1] || state.movesLeft <= 0)
        return {state, TurnOutcome::Refused};
    const Key key{state.taken,
                  static_cast<std::uint32_t>(state.cells[0] | (state.cells[1] << 8) |
                                             ((state.turns & 1) << 16)),
                  static_cast<std::uint8_t>(input)};
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Played from the same phase with moves to spare; the budget is put back below.
        State from = state;
        from.turns = state.turns & 1;
        from.movesLeft = 1000;
        it = cache.emplace(key, TurnRules::Step(level, from, input)).first;
    }
    TurnResult result = it->second;
    result.state.turns = state.turns + 1;
    // The stored budget minus 1000 is the turn's net change: 999 means one move spent, 1000 means
    // an extra move paid for it.
    result.state.movesLeft = state.movesLeft + (result.state.movesLeft - 1000);
    return result;
}

}  // namespace Zentrel::Solver
