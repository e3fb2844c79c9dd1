#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/Direction.h"
#include "solver/LevelModel.h"
#include "solver/State.h"

namespace Zentrel::Solver {

// What one breadth-first search over a level's states finds.
struct SolveReport {
    // A shortest solution, the inputs in order; empty when the level cannot be solved.
    std::vector<Direction> solution;
    // How many distinct input sequences of that length solve the level (0 when none does).
    // Stops growing at the largest 64-bit value.
    std::uint64_t shortestCount = 0;
    // States met by the search, for tuning.
    std::size_t statesVisited = 0;
    // The search was told to stop before it ended: the rest of the report means nothing.
    bool stopped = false;

    bool Solvable() const { return shortestCount > 0; }
};

// Searches a level's states with the rules of TurnRules, within the budget (extra moves
// counted). Lost turns (Killed, Stuck) end their branch of the search.
class LevelSolver {
public:
    // The whole search: a shortest solution and the number of shortest solutions.
    static SolveReport Analyse(const LevelModel& level);
    // The same search from a state met during an attempt: the solution starts there. A search
    // on a thread of its own can be stopped from another: it looks at stop between states.
    static SolveReport Analyse(const LevelModel& level, const State& start,
                               const std::atomic<bool>* stop = nullptr);

    // A shortest solution, or none.
    static std::optional<std::vector<Direction>> Solve(const LevelModel& level);

    // The number of distinct shortest solutions; 0 when the level cannot be solved.
    static std::uint64_t CountShortest(const LevelModel& level);

    // The share of uniformly random input sequences that solve the level at some prefix. A
    // sequence is as long as the largest budget the level can reach (its moves plus its
    // extra-move pickups); inputs the game would refuse, with no moves left, are dropped as
    // the game drops them. The same seed gives the same answer.
    static double RandomShare(const LevelModel& level, int samples, std::uint64_t seed);
};

}  // namespace Zentrel::Solver
