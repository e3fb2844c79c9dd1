#include "Analysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "solver/LevelFigures.h"
#include "solver/LevelLimits.h"
#include "solver/LevelSolver.h"
#include "solver/TurnCache.h"
#include "solver/TurnRules.h"

namespace LevelTool {

namespace {

using Zentrel::Solver::Direction;
using Zentrel::Solver::LevelFigures;
using Zentrel::Solver::LevelLimits;
using Zentrel::Solver::LevelModel;
using Zentrel::Solver::LevelSolver;
using Zentrel::Solver::State;
using Zentrel::Solver::TurnCache;
using Zentrel::Solver::TurnOutcome;
using Zentrel::Solver::TurnRules;

// Five hearts and a few extra moves never take more turns than this.
constexpr int kMaxDepth = 12;

// Every solving input sequence that five hearts allow, by its length and by the fewest hearts
// that let the game accept all of its turns.
struct Exploration {
    std::array<std::array<std::uint64_t, LevelLimits::kMaxHearts + 1>, kMaxDepth + 1> solutions{};
    // The first LevelFigures::kKeptSolutions solutions of each length and heart count, as direction
    // letters.
    std::array<std::array<std::vector<std::string>, LevelLimits::kMaxHearts + 1>, kMaxDepth + 1>
        words{};
    // Some turn never comes to rest (portals or jumpers hand a character round for ever). Such
    // a level is no good, and the walk stops at once: each such turn is slow to find.
    bool stuck = false;
};

char Letter(Direction d) {
    return Zentrel::Solver::DirectionToken(d)[0];
}

// Walks every input sequence. A turn is accepted while moves are left, so the k-th turn of a
// sequence needs k hearts minus the extra moves taken before it.
void Explore(const LevelModel& level, TurnCache& turns, const State& state, int extras, int need,
             std::string& path, Exploration& out) {
    for (Direction input : Zentrel::Solver::kAllDirections) {
        const int turn = state.turns + 1;
        const int hearts = std::max(need, turn - extras);
        if (hearts > LevelLimits::kMaxHearts) continue;
        const auto result = turns.Step(state, input);
        if (result.outcome == TurnOutcome::Stuck) {
            out.stuck = true;
            return;
        }
        path.push_back(Letter(input));
        if (result.outcome == TurnOutcome::Solved) {
            ++out.solutions[turn][hearts];
            auto& words = out.words[turn][hearts];
            if (words.size() < LevelFigures::kKeptSolutions) words.push_back(path);
        } else if (result.outcome == TurnOutcome::Moved && turn < kMaxDepth) {
            const int taken = std::popcount(result.state.taken & level.ExtraMoveMask());
            Explore(level, turns, result.state, taken, hearts, path, out);
        }
        path.pop_back();
        if (out.stuck) return;
    }
}

// A shortest of 0 means that no solution exists within the hearts asked for; count and words are
// then empty too.
struct Summary {
    int shortest = 0;
    std::uint64_t count = 0;
    double share = 0.0;
    // The shortest solutions word for word, sorted; complete only while count is small.
    std::vector<std::string> words;
};

// What the level looks like with the given number of hearts.
Summary Summarise(const Exploration& exploration, int hearts) {
    Summary summary;
    double weight = 1.0;
    for (int length = 1; length <= kMaxDepth; ++length) {
        // The chance that random play produces one given sequence of this length, with four
        // directions per turn. One solution of length 2 and three of length 3 give 1/16 + 3/64, a
        // share of about 0.109.
        weight /= 4.0;
        std::uint64_t solving = 0;
        for (int h = 1; h <= hearts; ++h) solving += exploration.solutions[length][h];
        // Only the first length that has a solution fills shortest, count and words. Longer
        // solutions still add to share, so the loop runs on.
        if (solving && !summary.shortest) {
            summary.shortest = length;
            summary.count = solving;
            for (int h = 1; h <= hearts; ++h) {
                const auto& words = exploration.words[length][h];
                summary.words.insert(summary.words.end(), words.begin(), words.end());
            }
            // The words come from several heart slots, each in walking order. Sorting gives one
            // order for the same set, so CheckNeeded can compare two lists with a plain
            // inequality.
            std::sort(summary.words.begin(), summary.words.end());
        }
        summary.share += static_cast<double>(solving) * weight;
    }
    return summary;
}

// Returns nothing when the level cannot be parsed; the reason is then in error.
std::optional<LevelModel> Model(const Design& design, int moveCount, std::string& error) {
    return LevelModel::Parse(design.Input(moveCount), &error);
}

std::optional<Exploration> ExploreDesign(const Design& design, std::string& error) {
    auto model = Model(design, LevelLimits::kMaxHearts, error);
    if (!model) return std::nullopt;
    Exploration exploration;
    TurnCache turns(*model);
    State start = TurnRules::Start(*model);
    // The hearts are counted by the walk itself.
    start.movesLeft = kMaxDepth + 1;
    std::string path;
    if (!start.lost) Explore(*model, turns, start, 0, 0, path, exploration);
    return exploration;
}

// Half 0 is columns 0 to 7 and half 1 is columns 8 to 15.
bool InHalf(int x, int half) {
    return half == 0 ? x < Design::kWidth / 2 : x >= Design::kWidth / 2;
}

// The design with the other half replaced by a character boxed into a corner, so that the level
// is never solved and only this half's diamond counts.
Design Alone(const Design& design, int half) {
    // For half 0 the other half starts at x0 = 8: its cells are emptied, walls go to (10, 1) and
    // (9, 2), a diamond to (14, 6), and the character to cell 16 + 8 + 1 = 25, which is column 9,
    // row 1. The emptying has to come first or it would wipe these pieces out again.
    Design alone = design;
    const int other = 1 - half;
    const int x0 = other == 0 ? 0 : Design::kWidth / 2;
    for (int y = 0; y < Design::kHeight; ++y) {
        for (int x = x0; x < x0 + Design::kWidth / 2; ++x) alone.At(x, y) = {};
    }
    alone.At(x0 + 2, 1) = {'W', 0};
    alone.At(x0 + 1, 2) = {'W', 0};
    alone.At(x0 + 6, 6) = {'D', 0};
    alone.characterCells[other] = 1 * Design::kWidth + x0 + 1;
    return alone;
}

// Gives the first diamond of the half in cell order, or -1 when it has none.
int DiamondCell(const Design& design, int half) {
    for (int cell = 0; cell < Design::kWidth * Design::kHeight; ++cell) {
        if (design.cells[cell].id == 'D' && InHalf(cell % Design::kWidth, half)) return cell;
    }
    return -1;
}

HalfReport AnalyseHalf(const Design& design, int half, int depth) {
    HalfReport report;
    if (depth <= 0) return report;
    std::string error;
    const Design alone = Alone(design, half);
    auto model = Model(alone, 99, error);
    const int diamond = DiamondCell(design, half);
    if (!model || diamond < 0) return report;
    const int pickup = model->PickupAt(diamond);
    const State start = TurnRules::Start(*model);
    if (start.lost) return report;
    TurnCache cache(*model);
    std::function<void(const State&, int)> walk = [&](const State& state, int turns) {
        const bool taken = (state.taken >> pickup) & 1;
        if (taken && (report.shortest < 0 || turns < report.shortest)) report.shortest = turns;
        if (turns == depth) {
            if (taken) ++report.sequences;
            return;
        }
        for (Direction input : Zentrel::Solver::kAllDirections) {
            const auto result = cache.Step(state, input);
            if (result.outcome == TurnOutcome::Moved) walk(result.state, turns + 1);
        }
    };
    walk(start, 0);
    return report;
}

// The game switches the characters off once the second diamond is taken, so a triangle further
// along that slide no longer kills. That holds, but a shipped solution should not lean on it:
// played with the other half out of the way, it must meet no triangle at all.
bool SafeAlone(const Design& design, int half, const std::vector<Direction>& solution) {
    std::string error;
    auto model = Model(Alone(design, half), 99, error);
    if (!model) return false;
    State state = TurnRules::Start(*model);
    for (Direction input : solution) {
        const auto result = TurnRules::Step(*model, state, input);
        // With the other diamond out of reach no turn can solve this level, so every turn of a
        // sound solution has to end as Moved.
        if (result.outcome != TurnOutcome::Moved) return false;
        state = result.state;
    }
    return true;
}

// A negative half counts the pieces of the whole board.
int CountPieces(const Design& design, char id, int half = -1) {
    int count = 0;
    for (int cell = 0; cell < Design::kWidth * Design::kHeight; ++cell) {
        if (design.cells[cell].id != id) continue;
        if (half < 0 || InHalf(cell % Design::kWidth, half)) ++count;
    }
    return count;
}

// How a changed copy of the level compares with the level itself, at the level's budget.
enum class Effect { None, Easier, Harder };

// Reads budget, shortest and count from the report, so Run must have filled them. Length is
// weighed before number: against 5 turns and 3 solutions, a copy with 6 turns is harder, one with
// 4 turns is easier, and one with 5 turns and 4 solutions is easier. A copy that cannot be
// modelled, gets stuck or has no solution counts as harder.
Effect Compare(const Design& changed, const Report& report) {
    std::string error;
    auto exploration = ExploreDesign(changed, error);
    if (!exploration || exploration->stuck) return Effect::Harder;
    const Summary summary = Summarise(*exploration, report.budget);
    if (!summary.shortest || summary.shortest > report.shortest) return Effect::Harder;
    if (summary.shortest < report.shortest || summary.count > report.count) return Effect::Easier;
    if (summary.count < report.count) return Effect::Harder;
    return Effect::None;
}

// The tag lock stands for the trigger here; CheckTags looks for the locks themselves separately.
// An unknown tag gives 0, which no piece uses.
char TagPiece(const std::string& tag) {
    if (tag == "wall") return 'W';
    if (tag == "corner") return 'C';
    if (tag == "pipe") return 'P';
    if (tag == "lock") return 'T';
    if (tag == "portal") return 'O';
    if (tag == "jumper") return 'J';
    if (tag == "extra") return 'M';
    if (tag == "triangle") return 'E';
    return 0;
}

// Every tag names pieces the level has (each of them is then tested by CheckNeeded), and a
// reversed level must play differently unreversed.
void CheckTags(const Design& design, Report& report) {
    for (const std::string& tag : design.uses) {
        if (tag == "reversed") {
            if (!design.reversed) report.problems.push_back("tagged reversed but is not");
            Design flipped = design;
            flipped.reversed = !design.reversed;
            // None means the same shortest length and the same number of solutions; the sequences
            // themselves are not compared.
            if (Compare(flipped, report) == Effect::None) {
                report.problems.push_back("reversing it changes nothing");
            }
            continue;
        }
        const char id = TagPiece(tag);
        if (!id) {
            report.problems.push_back("unknown tag " + tag);
        } else if (!CountPieces(design, id)) {
            report.problems.push_back("tagged " + tag + " but has none");
        } else if (tag == "lock" && !CountPieces(design, 'L')) {
            report.problems.push_back("tagged lock but has none");
        }
    }
}

void CheckShape(const Design& design, const LevelModel& model, Report& report) {
    for (int half = 0; half < 2; ++half) {
        const std::string name = half == 0 ? "left" : "right";
        if (CountPieces(design, 'D', half) != 1) {
            report.problems.push_back("the " + name + " half needs exactly one diamond");
        }
        const bool locks = CountPieces(design, 'L', half) > 0;
        const bool triggers = CountPieces(design, 'T', half) > 0;
        if (locks != triggers) {
            report.problems.push_back(
                "the " + name + " half has " +
                (locks ? "locks without a trigger" : "a trigger without locks"));
        }
        const int portals = CountPieces(design, 'O', half);
        if (portals != 0 && portals != 2) {
            report.problems.push_back("the " + name + " half needs no portal or two");
        }
        const int cell = design.characterCells[half];
        // Both coordinates are taken relative to the half and must lie in 1 to 6, which keeps the
        // character off the outer ring of the 8 by 8 square. Cell 25 in the right half gives x = 9
        // - 8 = 1 and y = 1, which passes. A cell that was never set is negative and is reported
        // as well.
        const int x = cell % Design::kWidth - (half == 0 ? 0 : Design::kWidth / 2);
        const int y = cell / Design::kWidth;
        if (cell < 0 || x < 1 || x > 6 || y < 1 || y > 6) {
            report.problems.push_back("the " + name + " character must start inside its half");
        }
    }
    for (int i = 0; i < model.TriangleCount(); ++i) {
        const int away = model.TriangleCell(i, 1);
        // Has to come before the lookup in design.cells, which needs a cell that exists.
        if (away == LevelModel::kNoCell || !model.HasCell(away)) {
            report.problems.push_back("a triangle steps off the board");
        } else if (!design.cells[away].Empty()) {
            report.problems.push_back("a triangle steps onto another piece");
        }
    }
    if (CountPieces(design, 'Y') || CountPieces(design, 'Z')) {
        report.problems.push_back("link pieces belong to the menus, not to a level");
    }
}

// Names a portal as a pair because CheckNeeded removes both portals of a half together.
std::string PieceName(const Token& token) {
    switch (token.id) {
        case 'W':
            return "wall";
        case 'C':
            return "corner";
        case 'P':
            return "pipe";
        case 'L':
            return "lock";
        case 'T':
            return "trigger";
        case 'M':
            return "extra move";
        case 'O':
            return "portal pair";
        case 'J':
            return "jumper";
        case 'E':
            return "triangle";
        default:
            return std::string("piece ") + token.id;
    }
}

// Takes each piece away in turn (a half's two portals together) and lists those the level does
// as well without: still solved within its budget, by the same shortest solutions.
void CheckNeeded(const Design& design, Report& report) {
    std::array<bool, Design::kWidth * Design::kHeight> done{};
    for (int cell = 0; cell < Design::kWidth * Design::kHeight; ++cell) {
        const Token token = design.cells[cell];
        if (token.Empty() || token.id == 'D' || done[cell]) continue;
        Design without = design;
        without.cells[cell] = {};
        done[cell] = true;
        if (token.id == 'O') {
            for (int other = cell + 1; other < Design::kWidth * Design::kHeight; ++other) {
                if (design.cells[other].id == 'O' &&
                    InHalf(other % Design::kWidth, cell % Design::kWidth >= Design::kWidth / 2)) {
                    without.cells[other] = {};
                    done[other] = true;
                }
            }
        }
        std::string error;
        auto exploration = ExploreDesign(without, error);
        if (!exploration || exploration->stuck) continue;
        const Summary summary = Summarise(*exploration, report.budget);
        const bool wordsComplete = report.count <= LevelFigures::kKeptSolutions;
        if (summary.shortest != report.shortest || summary.count != report.count ||
            (wordsComplete && summary.words != report.words)) {
            continue;
        }
        char where[64];
        std::snprintf(where, sizeof where, " at column %d, row %d", cell % Design::kWidth,
                      cell / Design::kWidth);
        report.unneeded.push_back(PieceName(token) + where);
    }
}

// The cells of a half seen through each of the eight turns and mirrors of its square.
int Transformed(int x, int y, int t) {
    // Works on a square of 8 by 8 cells, so half the width has to equal the height. The three bits
    // of t choose a swap of the axes and two mirrorings, with the swap first. For (1, 2) and t = 5
    // the swap gives (2, 1), the mirroring gives x = 7 - 2 = 5, and the result is 1 * 8 + 5 = 13.
    constexpr int n = Design::kWidth / 2 - 1;
    if (t & 4) std::swap(x, y);
    if (t & 1) x = n - x;
    if (t & 2) y = n - y;
    return y * (n + 1) + x;
}

void CheckShapes(const Design& design, Report& report) {
    constexpr int half = Design::kWidth / 2;
    auto isWall = [](const Token& t) {
        return t.id == 'W' || t.id == 'C' || t.id == 'P' || t.id == 'L';
    };
    std::array<std::array<std::string, 8>, 2> walls{};
    for (int h = 0; h < 2; ++h) {
        for (int t = 0; t < 8; ++t) {
            std::string cells(half * Design::kHeight, '.');
            std::string all(half * Design::kHeight, '.');
            for (int y = 0; y < Design::kHeight; ++y) {
                for (int x = 0; x < half; ++x) {
                    const int cell = y * Design::kWidth + h * half + x;
                    const Token& token = design.cells[cell];
                    const int to = Transformed(x, y, t);
                    if (isWall(token)) cells[to] = '#';
                    if (!token.Empty()) all[to] = token.id;
                    // Written after the piece, so the character's mark wins in its cell.
                    if (design.characterCells[h] == cell) all[to] = '@';
                }
            }
            walls[h][t] = cells;
            // Keeping the smallest of the eight strings gives the same text for every turned or
            // mirrored copy of a half, so shapes can be compared as plain strings.
            if (report.halfShapes[h].empty() || all < report.halfShapes[h])
                report.halfShapes[h] = all;
        }
    }
    // Two halves without walls would match trivially and are not called alike.
    if (walls[0][0].find('#') == std::string::npos) return;
    // Comparing one fixed view of the left half with all eight of the right is enough, since the
    // eight together contain every way to lay one over the other.
    for (int t = 0; t < 8; ++t) {
        if (walls[1][t] == walls[0][0]) report.alikeHalves = true;
    }
}

// Each step is 1 for a left turn, -1 for a right turn and 0 for going on or going back. The first
// step sets the way and the rest must match it: 1, 1, 1 is a spiral, while 1, 1, -1 is not. Fewer
// than three moves have at most one turn and never count.
bool IsSpiral(const std::vector<Direction>& solution) {
    if (solution.size() < 3) return false;
    int way = 0;
    for (size_t i = 1; i < solution.size(); ++i) {
        int turn = 0;
        if (Zentrel::Solver::TurnLeft(solution[i - 1]) == solution[i]) turn = 1;
        if (Zentrel::Solver::TurnLeft(solution[i]) == solution[i - 1]) turn = -1;
        if (!turn || (way && turn != way)) return false;
        way = turn;
    }
    return true;
}

Report Run(const Design& design, bool full) {
    Report report;
    for (const Token& token : design.cells) {
        report.pieces += token.Empty() ? 0 : 1;
        report.extras += token.id == 'M' ? 1 : 0;
    }
    auto exploration = ExploreDesign(design, report.error);
    if (!exploration) {
        report.problems.push_back("cannot be modelled: " + report.error);
        return report;
    }
    if (exploration->stuck) {
        report.problems.push_back("a turn never comes to rest");
        return report;
    }
    for (int hearts = 1; hearts <= LevelLimits::kMaxHearts; ++hearts) {
        const Summary summary = Summarise(*exploration, hearts);
        if (summary.shortest) {
            report.budget = hearts;
            report.shortest = summary.shortest;
            report.count = summary.count;
            report.randomShare = summary.share;
            report.words = summary.words;
            break;
        }
    }
    std::string error;
    auto model = Model(design, std::max(report.budget, 1), error);
    CheckShape(design, *model, report);
    if (!report.budget) {
        report.problems.push_back("not solvable with five hearts");
        return report;
    }
    // The game's solver has the last word; the walk above must agree with it.
    const auto official = LevelSolver::Analyse(*model);
    report.solution = official.solution;
    if (!official.Solvable() || official.solution.size() != static_cast<size_t>(report.shortest) ||
        official.shortestCount != report.count) {
        report.problems.push_back("the tool and the solver disagree");
    }
    if (design.number >= 1 && design.number <= LevelLimits::kEarlyLevels &&
        report.shortest > LevelLimits::kEarlyMoves) {
        report.problems.push_back("an early level takes more than three moves");
    }
    if (report.shortest < report.budget + report.extras) {
        report.problems.push_back("the budget is loose: it leaves extra moves to spare");
    }
    if (design.number > LevelLimits::kRandomLevels &&
        report.randomShare > LevelLimits::kRandomShare) {
        report.problems.push_back("random play solves it too often");
    }
    report.figures = LevelFigures::Measure(*model, official);
    if (!report.figures.StrictAgrees()) {
        report.problems.push_back("a shortest solution needs a triangle's timing");
    }
    report.spiral = IsSpiral(report.solution);
    CheckShapes(design, report);
    if (!full) return report;
    CheckNeeded(design, report);
    if (!report.unneeded.empty()) {
        std::string list;
        for (const std::string& piece : report.unneeded) list += (list.empty() ? "" : ", ") + piece;
        report.problems.push_back("not needed: " + list);
    }
    for (int half = 0; half < 2; ++half) {
        report.halves[half] = AnalyseHalf(design, half, report.shortest);
        if (!SafeAlone(design, half, report.solution)) {
            report.problems.push_back("the solution runs into a triangle after the last diamond");
        }
    }
    CheckTags(design, report);
    return report;
}

}  // namespace

// With 2 shortest solutions of the level and 8 sequences for the half, the result is 0.25. A half
// without sequences gives 0, as does a report from Quick, which never fills the halves.
double Report::Filter(int half) const {
    const std::uint64_t own = halves[half].sequences;
    if (!own) return 0.0;
    // Sequences that solve the level end at its shortest length, so every shortest solution is
    // also one of this half's sequences.
    return std::min(1.0, static_cast<double>(count) / static_cast<double>(own));
}

std::string Report::SolutionTokens() const {
    return Zentrel::Solver::DirectionTokens(solution);
}

Report Analysis::Analyse(const Design& design) {
    return Run(design, true);
}

// Leaves unneeded and halves empty, so an empty list there does not show that every piece is
// needed.
Report Analysis::Quick(const Design& design) {
    return Run(design, false);
}

}  // namespace LevelTool
