#include "Analysis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>

#include "solver/LevelSolver.h"
#include "solver/TurnRules.h"

namespace LevelTool {

namespace {

using Zentrel::Solver::Direction;
using Zentrel::Solver::LevelModel;
using Zentrel::Solver::LevelSolver;
using Zentrel::Solver::State;
using Zentrel::Solver::TurnOutcome;
using Zentrel::Solver::TurnRules;

// Five hearts and a few extra moves never take more turns than this.
constexpr int kMaxDepth = 12;

// Every solving input sequence that five hearts allow, by its length and by the fewest hearts
// that let the game accept all of its turns.
struct Exploration {
    std::array<std::array<std::uint64_t, Analysis::kMaxHearts + 1>, kMaxDepth + 1> solutions{};
};

// Walks every input sequence. A turn is accepted while moves are left, so the k-th turn of a
// sequence needs k hearts minus the extra moves taken before it.
void Explore(const LevelModel& level, const State& state, int turns, int extras, int need,
             Exploration& out) {
    for (Direction input : Zentrel::Solver::kAllDirections) {
        const int turn = turns + 1;
        const int hearts = std::max(need, turn - extras);
        if (hearts > Analysis::kMaxHearts) continue;
        const auto result = TurnRules::Step(level, state, input);
        if (result.outcome == TurnOutcome::Solved) {
            ++out.solutions[turn][hearts];
        } else if (result.outcome == TurnOutcome::Moved && turn < kMaxDepth) {
            const int taken = std::popcount(result.state.taken & level.ExtraMoveMask());
            Explore(level, result.state, turn, taken, hearts, out);
        }
    }
}

struct Summary {
    int shortest = 0;
    std::uint64_t count = 0;
    double share = 0.0;
};

// What the level looks like with the given number of hearts.
Summary Summarise(const Exploration& exploration, int hearts) {
    Summary summary;
    double weight = 1.0;
    for (int length = 1; length <= kMaxDepth; ++length) {
        weight /= 4.0;
        std::uint64_t solving = 0;
        for (int h = 1; h <= hearts; ++h) solving += exploration.solutions[length][h];
        if (solving && !summary.shortest) {
            summary.shortest = length;
            summary.count = solving;
        }
        summary.share += static_cast<double>(solving) * weight;
    }
    return summary;
}

std::optional<LevelModel> Model(const Design& design, int moveCount, std::string& error) {
    return LevelModel::Parse(design.Input(moveCount), &error);
}

std::optional<Exploration> ExploreDesign(const Design& design, std::string& error) {
    auto model = Model(design, Analysis::kMaxHearts, error);
    if (!model) return std::nullopt;
    Exploration exploration;
    const State start = TurnRules::Start(*model);
    if (!start.lost) Explore(*model, start, 0, 0, 0, exploration);
    return exploration;
}

bool InHalf(int x, int half) {
    return half == 0 ? x < Design::kWidth / 2 : x >= Design::kWidth / 2;
}

// The design with the other half replaced by a character boxed into a corner, so that the level
// is never solved and only this half's diamond counts.
Design Alone(const Design& design, int half) {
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
    std::function<void(const State&, int)> walk = [&](const State& state, int turns) {
        const bool taken = (state.taken >> pickup) & 1;
        if (taken && (report.shortest < 0 || turns < report.shortest)) report.shortest = turns;
        if (turns == depth) {
            if (taken) ++report.sequences;
            return;
        }
        for (Direction input : Zentrel::Solver::kAllDirections) {
            const auto result = TurnRules::Step(*model, state, input);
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
        if (result.outcome != TurnOutcome::Moved) return false;
        state = result.state;
    }
    return true;
}

int CountPieces(const Design& design, char id, int half = -1) {
    int count = 0;
    for (int cell = 0; cell < Design::kWidth * Design::kHeight; ++cell) {
        if (design.cells[cell].id != id) continue;
        if (half < 0 || InHalf(cell % Design::kWidth, half)) ++count;
    }
    return count;
}

Design Replaced(const Design& design, char from, Token to, int half = -1) {
    Design changed = design;
    for (int cell = 0; cell < Design::kWidth * Design::kHeight; ++cell) {
        Token& token = changed.cells[cell];
        if (token.id == from && (half < 0 || InHalf(cell % Design::kWidth, half))) token = to;
    }
    return changed;
}

// How a changed copy of the level compares with the level itself, at the level's budget.
enum class Effect { None, Easier, Harder };

Effect Compare(const Design& changed, const Report& report) {
    std::string error;
    auto exploration = ExploreDesign(changed, error);
    if (!exploration) return Effect::Harder;
    const Summary summary = Summarise(*exploration, report.budget);
    if (!summary.shortest || summary.shortest > report.shortest) return Effect::Harder;
    if (summary.shortest < report.shortest || summary.count > report.count) return Effect::Easier;
    if (summary.count < report.count) return Effect::Harder;
    return Effect::None;
}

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

// What taking a tag's pieces away does, in one half or (half -1) in both.
Effect TagEffect(const Design& design, const std::string& tag, const Report& report, int half) {
    const char id = TagPiece(tag);
    if (id == 'C' || id == 'P') {
        // Over the level a corner or a pipe must matter both as a wall and as a way through;
        // in one half, either will do.
        const Effect asWall = Compare(Replaced(design, id, {'W', 0}, half), report);
        const Effect asSpace = Compare(Replaced(design, id, {}, half), report);
        if (half < 0) return asWall == Effect::Harder ? asSpace : asWall;
        return asWall == Effect::Harder ? asWall : asSpace;
    }
    // Without its trigger a half's locks stay shut.
    return Compare(Replaced(design, id, {}, half), report);
}

// A tag holds when taking its pieces away (or making them plain walls) breaks the level, or,
// for triangles, makes it easier; and so in each half that holds such pieces, so that nothing
// on the board is there for show.
void CheckTags(const Design& design, Report& report) {
    for (const std::string& tag : design.uses) {
        if (tag == "reversed") {
            if (!design.reversed) report.problems.push_back("tagged reversed but is not");
            Design flipped = design;
            flipped.reversed = !design.reversed;
            if (Compare(flipped, report) == Effect::None) {
                report.problems.push_back("reversing it changes nothing");
            }
            continue;
        }
        const char id = TagPiece(tag);
        if (!id) {
            report.problems.push_back("unknown tag " + tag);
            continue;
        }
        if (!CountPieces(design, id)) {
            report.problems.push_back("tagged " + tag + " but has none");
            continue;
        }
        if (tag == "lock") {
            if (!CountPieces(design, 'L')) report.problems.push_back("tagged lock but has none");
            Design open = Replaced(Replaced(design, 'L', {}), 'T', {});
            if (Compare(open, report) == Effect::None) {
                report.problems.push_back("open locks would change nothing");
            }
        }
        const Effect wanted = tag == "triangle" ? Effect::Easier : Effect::Harder;
        for (int half = -1; half < 2; ++half) {
            if (half >= 0 && !CountPieces(design, id, half)) continue;
            if (TagEffect(design, tag, report, half) == wanted) continue;
            const std::string where = half < 0    ? ""
                                      : half == 0 ? " in the left half"
                                                  : " in the right half";
            report.problems.push_back(tag == "triangle"
                                          ? "its triangles" + where + " change nothing"
                                          : "needs no " + tag + where);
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
        const int x = cell % Design::kWidth - (half == 0 ? 0 : Design::kWidth / 2);
        const int y = cell / Design::kWidth;
        if (cell < 0 || x < 1 || x > 6 || y < 1 || y > 6) {
            report.problems.push_back("the " + name + " character must start inside its half");
        }
    }
    for (int i = 0; i < model.TriangleCount(); ++i) {
        const int away = model.TriangleCell(i, 1);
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

Report Run(const Design& design, bool full) {
    Report report;
    for (const Token& token : design.cells) report.pieces += token.Empty() ? 0 : 1;
    auto exploration = ExploreDesign(design, report.error);
    if (!exploration) {
        report.problems.push_back("cannot be modelled: " + report.error);
        return report;
    }
    for (int hearts = 1; hearts <= Analysis::kMaxHearts; ++hearts) {
        const Summary summary = Summarise(*exploration, hearts);
        if (summary.shortest) {
            report.budget = hearts;
            report.shortest = summary.shortest;
            report.count = summary.count;
            report.randomShare = summary.share;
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
    if (design.number >= 1 && design.number <= Analysis::kEarlyLevels &&
        report.shortest > Analysis::kEarlyMoves) {
        report.problems.push_back("an early level takes more than three moves");
    }
    if (!full) return report;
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

double Report::Filter(int half) const {
    const std::uint64_t own = halves[half].sequences;
    if (!own) return 0.0;
    // Sequences that solve the level end at its shortest length, so every shortest solution is
    // also one of this half's sequences.
    return std::min(1.0, static_cast<double>(count) / static_cast<double>(own));
}

std::string Report::SolutionTokens() const {
    std::string tokens;
    for (Direction d : solution) {
        if (!tokens.empty()) tokens += ",";
        tokens += Zentrel::Solver::DirectionToken(d);
    }
    return tokens;
}

Report Analysis::Analyse(const Design& design) {
    return Run(design, true);
}

Report Analysis::Quick(const Design& design) {
    return Run(design, false);
}

}  // namespace LevelTool
