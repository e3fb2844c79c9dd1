#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Design.h"
#include "solver/Direction.h"
#include "solver/LevelFigures.h"

namespace LevelTool {

// What one half does on its own, with the other half taken out of the way.
struct HalfReport {
    // Fewest turns that take this half's diamond; -1 when no sequence of the level's shortest
    // length does.
    int shortest = -1;
    // Input sequences of the level's shortest length that take this half's diamond and leave its
    // character alive.
    std::uint64_t sequences = 0;
};

// Everything the tool knows about a design.
struct Report {
    // Set when the solver cannot model the level at all.
    std::string error;
    // The fewest hearts that solve the level; 0 when five do not.
    int budget = 0;
    // With that budget: the turns of a shortest solution, how many shortest solutions there are,
    // and the exact share of uniformly random play that solves the level.
    int shortest = 0;
    std::uint64_t count = 0;
    double randomShare = 0.0;
    // The solver's own shortest solution with that budget.
    std::vector<Zentrel::Solver::Direction> solution;
    std::array<HalfReport, 2> halves{};
    // Pieces on the board, characters not counted, and the extra moves among them.
    int pieces = 0;
    int extras = 0;
    // Every shortest solution as direction letters (u, d, l, r), sorted; complete while count
    // is small.
    std::vector<std::string> words;
    // The figures the game's level check publishes, with the budget: the strict reading of
    // triangles, the counter-intuitive moves, the trap and the heart counting among them, and
    // the positions and dead ends. The dead ends are the level's difficulty figure: each one is
    // a way to go wrong that the player has to see through.
    Zentrel::Solver::LevelFigures::Figures figures;
    // The pieces that can be taken away (their cells left empty) with the level still solved
    // within its budget by the same shortest solutions, in words.
    std::vector<std::string> unneeded;
    // The walls of one half are those of the other, turned or mirrored.
    bool alikeHalves = false;
    // Every move of the shortest solution turns the same way as the one before.
    bool spiral = false;
    // Each half's pieces, character included, in a form that is the same for a half and its
    // turned or mirrored copies: two levels with a half in common are alike.
    std::array<std::string, 2> halfShapes{};
    // The rules the level breaks, in words; empty for a good level.
    std::vector<std::string> problems;

    // The share of one half's own solutions that the other half lets through: near 1 means the
    // other half hardly matters.
    double Filter(int half) const;
    std::string SolutionTokens() const;
};

class Analysis {
public:
    // The full report, the checks of the level's tags included.
    static Report Analyse(const Design& design);
    // The same without the tag checks and the half reports: enough for a quick look.
    static Report Quick(const Design& design);
};

}  // namespace LevelTool
