/*
 * Plays levels through the solver's turn rules to grade them and to find pieces they could do
 * without. Measure walks every line of play from the start once per distinct state, then folds
 * those states into positions to count the dead ends. UnneededPieces works on the level's text
 * instead: it blanks one piece, builds and solves the changed model, and compares the result with
 * the report passed in, which has to be that of the same level. AlikeHalves plays nothing and
 * compares only where walls stand. The memo tables live inside one call, so no state carries over
 * between levels.
 */
#include "app/LevelMeasures.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <map>
#include <unordered_map>

#include "app/SolveCommand.h"
#include "solver/TurnRules.h"

namespace Zentrel::App {

namespace {

using Solver::Direction;
using Solver::LevelModel;
using Solver::PieceKind;
using Solver::State;
using Solver::TurnOutcome;
using Solver::TurnRules;

// A position: the characters' cells, the pickups taken and the triangles' phase.
std::uint64_t PositionKey(const State& s) {
    // The two cells and the parity of the turn count are packed side by side, one byte for each
    // cell: cells 3 and 5 on an odd turn give 3 + 1280 + 65536 = 66819, doubled to 133638. The
    // pickups are spread over all 64 bits by the multiplication, so with none taken the key is the
    // packed part alone.
    return s.taken * 0x9E3779B97F4A7C15ull ^
           (static_cast<std::uint64_t>(s.cells[0] | (s.cells[1] << 8) | ((s.turns & 1) << 16))
            << 1);
}

// A position with the turns taken and the moves left, which decide what can still follow.
std::uint64_t StateKey(const State& s) {
    // Turns count in full here, not just their parity, so the same position after 2 and after 4
    // turns gets two keys.
    return PositionKey(s) * 1000003ull + static_cast<std::uint64_t>(s.turns) * 131ull +
           static_cast<std::uint64_t>(s.movesLeft);
}

// Splits the text at commas and trims each piece. Line breaks are dropped and blank pieces add no
// entry, so "A0,\n B1 , ," gives just A0 and B1.
std::vector<std::string> Tokens(const std::string& entityData) {
    std::vector<std::string> tokens;
    std::string token;
    auto flush = [&] {
        const auto first = token.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) {
            const auto last = token.find_last_not_of(" \t\r\n");
            tokens.push_back(token.substr(first, last - first + 1));
        }
        token.clear();
    };
    for (char c : entityData) {
        if (c == ',') {
            flush();
        } else if (c != '\n') {
            token += c;
        }
    }
    // The last token may have no comma after it.
    flush();
    return tokens;
}

// The words used in UnneededPieces' messages. Portals read "portal pair" because the portals of a
// half are taken away together.
const char* KindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::WallDefault:
            return "wall";
        case PieceKind::WallCorner:
            return "corner";
        case PieceKind::WallPipe:
            return "pipe";
        case PieceKind::WallInteractable:
            return "lock";
        case PieceKind::WallInteractableTrigger:
            return "trigger";
        case PieceKind::ExtraMove:
            return "extra move";
        case PieceKind::Portal:
            return "portal pair";
        case PieceKind::Jumper:
            return "jumper";
        case PieceKind::Triangle:
            return "triangle";
        default:
            return "piece";
    }
}

// Triggers do not count as walls, though the locks do.
bool IsWall(PieceKind kind) {
    return kind == PieceKind::WallDefault || kind == PieceKind::WallCorner ||
           kind == PieceKind::WallPipe || kind == PieceKind::WallInteractable;
}

// Every input sequence of the given length that solves the level on its last turn, as direction
// letters, sorted.
std::vector<std::string> SolutionsOfLength(const LevelModel& model, int length) {
    // The key holds the letters still to play as well as the state, since the same state yields
    // other endings for another remaining length.
    std::map<std::pair<std::uint64_t, int>, std::vector<std::string>> memo;
    std::function<std::vector<std::string>(const State&, int)> walk = [&](const State& state,
                                                                          int left) {
        const auto key = std::make_pair(StateKey(state), left);
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        std::vector<std::string> found;
        for (Direction input : Solver::kAllDirections) {
            const auto turn = TurnRules::Step(model, state, input);
            const char letter = Solver::DirectionToken(input)[0];
            // A solution must end exactly on the last letter. A level solved with letters to spare
            // matches neither branch, so that line of play is dropped, as is a turn that neither
            // moves nor solves.
            if (turn.outcome == TurnOutcome::Solved && left == 1) {
                found.push_back(std::string(1, letter));
            } else if (turn.outcome == TurnOutcome::Moved && left > 1) {
                // Each ending found from the next state gets this turn's letter in front: "U"
                // before "LR" makes "ULR".
                for (const std::string& rest : walk(turn.state, left - 1))
                    found.push_back(letter + rest);
            }
        }
        memo[key] = found;
        return found;
    };
    const State start = TurnRules::Start(model);
    if (start.lost) return {};
    std::vector<std::string> all = walk(start, length);
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace

// One recursive walk yields all the figures. Each state answers whether it can still be solved and
// with what chance, and on the way out it also records its position.
LevelMeasures::Figures LevelMeasures::Measure(const LevelModel& model) {
    Figures figures;
    struct Seen {
        int left = -1;
        bool solvable = false;
    };
    std::unordered_map<std::uint64_t, Seen> positions;
    // Per state: whether it can still be solved, and the share of random play that solves it.
    std::unordered_map<std::uint64_t, std::pair<bool, double>> memo;
    std::function<std::pair<bool, double>(const State&)> walk = [&](const State& state) {
        std::pair<bool, double> result{false, 0.0};
        if (auto it = memo.find(StateKey(state)); it != memo.end()) {
            // A state met again reuses its answer but still goes through the position bookkeeping
            // below, which repeating does not change.
            result = it->second;
        } else if (state.movesLeft > 0) {
            for (Direction input : Solver::kAllDirections) {
                const auto turn = TurnRules::Step(model, state, input);
                if (turn.outcome == TurnOutcome::Solved) {
                    result.first = true;
                    // Each of the four inputs has a chance of 1/4. If one input solves at once and
                    // another leads to a state with a share of 0.25, this state's share is 0.25 +
                    // 0.25 * 0.25 = 0.3125. Inputs that neither solve nor move add nothing.
                    result.second += 0.25;
                } else if (turn.outcome == TurnOutcome::Moved) {
                    const auto next = walk(turn.state);
                    result.first = result.first || next.first;
                    result.second += 0.25 * next.second;
                }
            }
            memo[StateKey(state)] = result;
        }
        Seen& seen = positions[PositionKey(state)];
        // A position can be reached with different numbers of moves left, and the visit with the
        // most decides. Found unsolvable with 3 left and later solvable with 5, it ends as {5,
        // true} and is no dead end. The initial -1 lets even a first visit with 0 moves left be
        // stored.
        if (state.movesLeft > seen.left) {
            seen = {state.movesLeft, result.first};
        } else if (state.movesLeft == seen.left) {
            // With equal moves left the turn counts may still differ, and one solvable visit is
            // enough.
            seen.solvable = seen.solvable || result.first;
        }
        return result;
    };
    const State start = TurnRules::Start(model);
    if (start.lost) return figures;
    // The walk fills the positions map, so it has to run before the two counts below.
    figures.randomShare = walk(start).second;
    figures.positions = static_cast<int>(positions.size());
    for (const auto& [key, seen] : positions) figures.deadEnds += seen.solvable ? 0 : 1;
    return figures;
}

std::vector<std::string> LevelMeasures::UnneededPieces(const GameLevel& level,
                                                       const Solver::SolveReport& report) {
    std::vector<std::string> unneeded;
    std::string error;
    const auto model = SolveCommand::Model(level, error);
    // Without a solution to compare against, no piece can be called unneeded.
    if (!model || !report.Solvable()) return unneeded;
    const std::vector<std::string> tokens = Tokens(level.entityData);
    std::vector<bool> done(tokens.size(), false);
    for (size_t k = 0; k < tokens.size() && k < LevelModel::kCellCount; ++k) {
        const int x = static_cast<int>(k % LevelModel::kWidth);
        // The text lists the row with the highest y first: token 0 is column 0 of row kHeight - 1,
        // and token kWidth starts the row beneath it.
        const int y = LevelModel::kHeight - 1 - static_cast<int>(k / LevelModel::kWidth);
        const PieceKind kind = model->KindAt(LevelModel::CellIndex(x, y));
        if (done[k] || kind == PieceKind::Empty || kind == PieceKind::Diamond) continue;
        std::vector<std::string> changed = tokens;
        changed[k] = "A0";
        if (kind == PieceKind::Portal) {
            // Looking only ahead is enough, because the first portal of a half is met before the
            // others in it. Those found here are marked done and not tried again by themselves.
            for (size_t other = k + 1; other < tokens.size() && other < LevelModel::kCellCount;
                 ++other) {
                const int ox = static_cast<int>(other % LevelModel::kWidth);
                const int oy =
                    LevelModel::kHeight - 1 - static_cast<int>(other / LevelModel::kWidth);
                if (model->KindAt(LevelModel::CellIndex(ox, oy)) == PieceKind::Portal &&
                    (ox < LevelModel::kWidth / 2) == (x < LevelModel::kWidth / 2)) {
                    changed[other] = "A0";
                    done[other] = true;
                }
            }
        }
        GameLevel without = level;
        without.entityData.clear();
        // The text is put together again with the same number of tokens, so the other pieces keep
        // their cells.
        for (const std::string& token : changed) without.entityData += token + ",";
        const auto changedModel = SolveCommand::Model(without, error);
        if (!changedModel) continue;
        const Solver::SolveReport after = Solver::LevelSolver::Analyse(*changedModel);
        // The same shortest solutions: as many, as long, each level's own found solution
        // solving the other, and when there are several, the very same ones.
        if (!after.Solvable() || after.solution.size() != report.solution.size() ||
            after.shortestCount != report.shortestCount)
            continue;
        if (TurnRules::Play(*changedModel, report.solution).outcome != TurnOutcome::Solved ||
            TurnRules::Play(*model, after.solution).outcome != TurnOutcome::Solved)
            continue;
        const int length = static_cast<int>(report.solution.size());
        // With a single shortest solution the two replays above already prove it is the same one,
        // so the costlier listing is made only when there are several.
        if (report.shortestCount > 1 &&
            SolutionsOfLength(*model, length) != SolutionsOfLength(*changedModel, length))
            continue;
        char name[80];
        std::snprintf(name, sizeof name, "%s at column %d, row %d", KindName(kind), x, y);
        unneeded.push_back(name);
    }
    return unneeded;
}

bool LevelMeasures::AlikeHalves(const LevelModel& model) {
    constexpr int n = LevelModel::kWidth / 2;
    static_assert(n == LevelModel::kHeight, "a half is square");
    auto wall = [&](int half, int x, int y) {
        return IsWall(model.KindAt(LevelModel::CellIndex(half * n + x, y)));
    };
    bool any = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) any = any || wall(0, x, y);
    // Two halves without walls would match under any turn, so a bare first half is answered with
    // false.
    if (!any) return false;
    // The three bits of t make the eight ways to lay a square on itself: 4 swaps the axes, then 1
    // and 2 mirror x and y. With n = 8 and t = 5, cell (1, 2) becomes (2, 1) and then (5, 1).
    for (int t = 0; t < 8; ++t) {
        bool same = true;
        for (int y = 0; y < n && same; ++y) {
            for (int x = 0; x < n && same; ++x) {
                int tx = x, ty = y;
                if (t & 4) std::swap(tx, ty);
                if (t & 1) tx = n - 1 - tx;
                if (t & 2) ty = n - 1 - ty;
                same = wall(0, x, y) == wall(1, tx, ty);
            }
        }
        if (same) return true;
    }
    return false;
}

}  // namespace Zentrel::App
