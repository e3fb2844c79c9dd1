#include "solver/LevelSolver.h"

#include <algorithm>
#include <limits>
#include <random>

#include "solver/StateTable.h"
#include "solver/TurnRules.h"

namespace Zentrel::Solver {

namespace {

constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

struct Node {
    State state;
    std::uint32_t parent = kNoParent;
    Direction input = Direction::Up;
    // Distinct input sequences that reach this state at its depth.
    std::uint64_t ways = 0;
};

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b
               ? std::numeric_limits<std::uint64_t>::max()
               : a + b;
}

std::vector<Direction> PathTo(const std::vector<Node>& nodes, std::uint32_t index) {
    std::vector<Direction> path;
    for (; nodes[index].parent != kNoParent; index = nodes[index].parent) {
        path.push_back(nodes[index].input);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

SolveReport LevelSolver::Analyse(const LevelModel& level) {
    return Analyse(level, TurnRules::Start(level));
}

SolveReport LevelSolver::Analyse(const LevelModel& level, const State& start,
                                 const std::atomic<bool>* stop) {
    SolveReport report;
    if (start.lost || start.solved) return report;

    // Layer by layer, so that every sequence counted reaches each state of its path at that
    // state's first depth. A key met again later has at most as many moves left and the same
    // future, so it cannot start a shorter solution.
    std::vector<Node> nodes{{start, kNoParent, Direction::Up, 1}};
    StateTable table;
    table.Insert(KeyOf(start), 0);
    std::size_t layerBegin = 0;
    while (layerBegin < nodes.size()) {
        const std::size_t layerEnd = nodes.size();
        std::uint64_t solvedWays = 0;
        for (std::size_t i = layerBegin; i < layerEnd; ++i) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                report = SolveReport{};
                report.stopped = true;
                return report;
            }
            const State state = nodes[i].state;
            const std::uint64_t ways = nodes[i].ways;
            for (Direction input : kAllDirections) {
                const TurnResult turn = TurnRules::Step(level, state, input);
                if (turn.outcome == TurnOutcome::Solved) {
                    if (solvedWays == 0) {
                        report.solution = PathTo(nodes, static_cast<std::uint32_t>(i));
                        report.solution.push_back(input);
                    }
                    solvedWays = SaturatingAdd(solvedWays, ways);
                    continue;
                }
                if (turn.outcome != TurnOutcome::Moved) continue;
                const auto [index, inserted] =
                    table.Insert(KeyOf(turn.state), static_cast<std::uint32_t>(nodes.size()));
                if (inserted) {
                    nodes.push_back({turn.state, static_cast<std::uint32_t>(i), input, ways});
                } else if (index >= layerEnd) {
                    nodes[index].ways = SaturatingAdd(nodes[index].ways, ways);
                }
            }
        }
        if (solvedWays > 0) {
            report.shortestCount = solvedWays;
            break;
        }
        layerBegin = layerEnd;
    }
    report.statesVisited = nodes.size();
    return report;
}

std::optional<std::vector<Direction>> LevelSolver::Solve(const LevelModel& level) {
    SolveReport report = Analyse(level);
    if (!report.Solvable()) return std::nullopt;
    return std::move(report.solution);
}

std::uint64_t LevelSolver::CountShortest(const LevelModel& level) {
    return Analyse(level).shortestCount;
}

double LevelSolver::RandomShare(const LevelModel& level, int samples, std::uint64_t seed) {
    if (samples <= 0) return 0.0;
    // mt19937_64's sequence is fixed by the standard, and the top two bits pick the input, so
    // a seed gives the same share everywhere.
    std::mt19937_64 random(seed);
    const State start = TurnRules::Start(level);
    int solved = 0;
    for (int sample = 0; sample < samples; ++sample) {
        // Playing until the game refuses input is the same as a sequence of the longest
        // budget whose refused tail is dropped.
        State state = start;
        for (;;) {
            const Direction input = kAllDirections[random() >> 62];
            const TurnResult turn = TurnRules::Step(level, state, input);
            if (turn.outcome == TurnOutcome::Solved) ++solved;
            if (turn.outcome != TurnOutcome::Moved) break;
            state = turn.state;
        }
    }
    return static_cast<double>(solved) / samples;
}

}  // namespace Zentrel::Solver
