#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/Direction.h"
#include "solver/LevelModel.h"
#include "solver/LevelSolver.h"

namespace Zentrel::Solver {

// The figures of a level that the level checks and the level tool publish, each measured
// through the solver's rules within the level's budget (its moves plus the extra moves it
// takes). A half's own best route is that half played alone, its partner's pieces taken away;
// its distance from a position is the fewest turns that take its diamond from there.
class LevelFigures {
public:
    // Shortest solutions kept word for word; beyond this only their number counts.
    static constexpr std::size_t kKeptSolutions = 64;
    // The distance of a half that can no longer take its diamond.
    static constexpr int kUnreachable = 1 << 20;

    // What one turn does to one half that has not yet taken its diamond.
    enum class Step : std::uint8_t { Closer, Holds, Further };

    struct Figures {
        // The game's rules: the turns of a shortest solution, how many there are, and every one
        // of them as direction letters (u, d, l, r), sorted; complete up to kKeptSolutions.
        int shortest = 0;
        std::uint64_t count = 0;
        std::vector<std::string> solutions;
        // The same under the strict reading of triangles (LevelModel::StrictTriangles).
        int strictShortest = 0;
        std::uint64_t strictCount = 0;
        // Positions (both characters, the pickups taken, the triangles' phase) that play can
        // reach, and the dead ends among them: positions from which the level can no longer be
        // solved with the moves left.
        int positions = 0;
        int deadEnds = 0;
        // The exact share of uniformly random input sequences that solve the level.
        double randomShare = 0.0;
        // Each half's own best route from the start, in turns (kUnreachable when it has none).
        std::array<int, 2> ownShortest{kUnreachable, kUnreachable};
        // The fewest counter-intuitive moves of any shortest solution: turns that bring some
        // half without its diamond no closer to it (it holds its distance, or goes further).
        int counterIntuitive = 0;
        // Of those, the turns that send a half further from its diamond.
        int detours = 0;
        // Following the halves' own best routes together (every turn bringing each half without
        // its diamond closer, nobody dying) can lead to a dead end.
        bool trap = false;
        // No trap, and some shortest solution is only the two own routes fitted into the
        // hearts: each turn brings a half closer and sends none further, and some turn holds a
        // half back (without one, the routes fit by themselves).
        bool heartCountingOnly = false;
        // Some shortest solution is one half's own route taken straight, with the other half
        // only held back now and then (no detour): the scheme of waiting moves inserted.
        bool waiting = false;

        bool Solvable() const { return count > 0; }
        // The strict reading agrees with the game's rule: no shortest solution needs a
        // triangle's timing.
        bool StrictAgrees() const {
            return strictShortest == shortest && strictCount == count;
        }
    };

    static Figures Measure(const LevelModel& model);
    // The same for a caller that has already solved the level: report is
    // LevelSolver::Analyse(model).
    static Figures Measure(const LevelModel& model, const SolveReport& report);
    // Every input sequence of the given length that solves the level on its last turn, as
    // letters, sorted; at most kKeptSolutions of them.
    static std::vector<std::string> SolutionsOfLength(const LevelModel& model, int length);

    // The least of a word's eight turns and mirrors: two solutions are the same up to symmetry
    // when these match.
    static std::string Canonical(const std::string& word);
};

}  // namespace Zentrel::Solver
