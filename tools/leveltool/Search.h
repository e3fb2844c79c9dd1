#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Analysis.h"
#include "Design.h"
#include "solver/LevelLimits.h"

namespace LevelTool {

// How the walls of the two halves relate, so that a found level looks drawn rather than random.
enum class Symmetry {
    None,    // each half has walls of its own
    Copy,    // the right half's walls are the left half's
    Mirror,  // the right half's walls mirror the left half's across the middle of the board
    Turn,    // the right half's walls are the left half's turned half way round
};

// What a search looks for. Counts are per half: {left, right} ranges of how many pieces of a
// class a half may hold.
struct SearchOptions {
    int number = 50;
    bool reversed = false;
    std::vector<std::string> uses;
    // The wall glyphs the search may draw (#, corners, pipes).
    std::string walls = "#";
    Symmetry symmetry = Symmetry::None;
    // Walls repeated mirrored left to right inside each half.
    bool innerMirror = false;
    // Per half, per class: the least and the most pieces. Classes are the glyph classes
    // '#' (walls), 'X' (locks), 't' (triggers), '+' (extra moves), 'O' (portals), 'J' (jumpers),
    // 'E' (triangles).
    std::array<std::array<std::pair<int, int>, 2>, 7> counts{};
    int minLength = 3;
    int maxLength = 5;
    int maxBudget = Zentrel::Solver::LevelLimits::kMaxHearts;
    // The share of each half's own solutions that the other may let through before it costs.
    double filterTarget = 0.3;
    // Each half alone should take at least this many turns.
    int minHalf = 2;
    // The least and the most dead ends (the difficulty figure) the level should have.
    int minDifficulty = 0;
    int maxDifficulty = 1 << 20;
    // The least and the most counter-intuitive moves, and whether the level must have a trap.
    int minInsight = 0;
    int maxInsight = 1 << 20;
    bool trap = false;
    // The level must not be built on waiting moves inserted (LevelFigures::waiting).
    bool noWaiting = false;
    int threads = 3;
    // Solutions that other levels already have, as the least of their turns and mirrors
    // (LevelFigures::Canonical); a level any of whose shortest solutions is one of them costs.
    std::set<std::string> avoid;
    int iterations = 4000;
    int restarts = 8;
    int keep = 4;
    std::uint64_t seed = 1;
    // Start from this design instead of a random one; frozen keeps its walls where they are.
    std::optional<Design> from;
    bool frozen = false;

    static int ClassIndex(char glyphClass);
    SearchOptions();
};

struct Candidate {
    Design design;
    Report report;
    double score = 0.0;
};

// Simulated annealing over designs, scored by what the analysis says of them: the right length,
// few shortest solutions, a low random share, both halves mattering, few pieces.
class Search {
public:
    static std::vector<Candidate> Run(const SearchOptions& options);
    // The score of a finished report; lower is better.
    static double Score(const Report& report, const SearchOptions& options);
};

}  // namespace LevelTool
