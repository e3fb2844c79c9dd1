/*
 * Measures a level by playing out its turns: how it can be solved, how often random play solves
 * it, and how its solutions relate to each half's route alone. Measure takes the shortest length
 * from a solve report, has Walk explore the states play can reach and spell out the solutions,
 * then has two OwnRoute tables give each half's distance to its diamond. It replays the kept
 * solutions against those distances, and last follows the turns that agree with them in search of
 * a dead end. The position counts are read only after the walk has run.
 */
#include "solver/LevelFigures.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "solver/LevelSolver.h"
#include "solver/TurnCache.h"
#include "solver/TurnRules.h"

namespace Zentrel::Solver {

namespace {

// A position and the moves left: all that decides what can still follow.
struct PositionKey {
    std::uint64_t taken = 0;
    std::uint32_t cells = 0;
    bool operator==(const PositionKey&) const = default;
};

struct PositionHash {
    // Equality compares both fields in full, so a hash collision costs time but never merges two
    // positions.
    std::size_t operator()(const PositionKey& k) const {
        return std::hash<std::uint64_t>()(k.taken * 0x9E3779B97F4A7C15ull ^ k.cells);
    }
};

// Packs the left cell into bits 0 to 7, the right cell into bits 8 to 15 and the parity of the
// turns into bit 16. Parity is enough because triangles alternate between two cells. Cells 5 and 9
// after 3 turns give 5 + 2304 + 65536 = 67845.
PositionKey PositionOf(const State& s) {
    return {s.taken,
            static_cast<std::uint32_t>(s.cells[0] | (s.cells[1] << 8) | ((s.turns & 1) << 16))};
}

PositionKey StateOf(const State& s) {
    PositionKey key = PositionOf(s);
    // The moves left go above the parity bit. Clamping at zero keeps a negative count from filling
    // the upper bits.
    key.cells |= static_cast<std::uint32_t>(std::max(0, s.movesLeft)) << 17;
    return key;
}

// The first diamond found in the half decides; a half without a diamond counts as done.
bool Done(const LevelModel& model, const State& s, int half) {
    for (int p = 0; p < model.PickupCount(); ++p) {
        if (model.PickupKind(p) == PieceKind::Diamond &&
            LevelModel::HalfOf(model.PickupCell(p)) == (half == 0 ? LevelModel::kLeftHalf
                                                                  : LevelModel::kRightHalf))
            return (s.taken >> p) & 1;
    }
    return true;
}

// One half played alone: its distance from its diamond for every state of it that play can
// reach, found once over the whole of that half's reachable states.
class OwnRoute {
public:
    // When the board without the other half does not parse, or the half has no diamond, the
    // distance table stays empty and Distance answers kUnreachable.
    OwnRoute(const LevelModel& model, int half) : model(model), half(half) {
        const std::uint8_t other = half == 0 ? LevelModel::kRightHalf : LevelModel::kLeftHalf;
        const std::uint8_t own = half == 0 ? LevelModel::kLeftHalf : LevelModel::kRightHalf;
        alone = model.WithoutHalf(other);
        if (!alone) return;
        for (int p = 0; p < model.PickupCount(); ++p) {
            if (LevelModel::HalfOf(model.PickupCell(p)) != own) continue;
            // Taking the other half's pieces away renumbers the pickups, so the two numberings are
            // joined by cell, the one thing both boards share.
            const int q = alone->PickupAt(model.PickupCell(p));
            if (q < 0) continue;
            pickupMap.push_back({p, q});
            if (model.PickupKind(p) == PieceKind::Diamond) diamond = q;
        }
        if (diamond < 0) return;
        Explore();
    }

    // The fewest turns that take the half's diamond from this position of the whole level.
    int Distance(const State& s) const {
        if (!alone) return LevelFigures::kUnreachable;
        auto it = distance.find(KeyOf(AloneState(s)));
        // A missing entry means that Explore never met the state, or that no way leads from it to
        // the diamond.
        return it == distance.end() ? LevelFigures::kUnreachable : it->second;
    }

private:
    // The half's own part of a position of the whole level, on the board played alone.
    State AloneState(const State& s) const {
        // The partner is parked on its starting cell, and the taken bits move to the numbering of
        // the reduced board. The open halves are rebuilt from the triggers taken, so a lock opened
        // by the partner's trigger does not count here.
        State a;
        a.cells[half] = s.cells[half];
        a.cells[1 - half] = static_cast<std::uint8_t>(alone->CharacterCell(1 - half));
        for (auto [p, q] : pickupMap) {
            if (!((s.taken >> p) & 1)) continue;
            a.taken |= std::uint64_t{1} << q;
            if (alone->PickupKind(q) == PieceKind::WallInteractableTrigger)
                a.openHalves |= alone->TriggerHalf(q);
        }
        a.turns = s.turns & 1;
        // A fixed, generous budget: distances count turns and leave the level's hearts out.
        a.movesLeft = 1000;
        return a;
    }
    PositionKey KeyOf(const State& a) const {
        // The partner's cell and the moves left are constant here, so the key needs only this
        // half's cell and the parity: cell 20 on an odd turn gives 20 + 256 = 276.
        return {a.taken, static_cast<std::uint32_t>(a.cells[half] | ((a.turns & 1) << 8))};
    }

    // Works in two passes: forward from the start to collect the states and who leads to whom,
    // then backward from the goals to number them.
    void Explore() {
        TurnCache turns(*alone);
        std::unordered_map<PositionKey, int, PositionHash> index;
        std::vector<State> states;
        std::vector<std::vector<int>> from;  // the states each state is reached from
        // Brings the state to the form AloneState gives before looking it up, so that states
        // differing only in the partner's cell, the turn count or the moves left share one index.
        auto add = [&](State s) {
            s.cells[1 - half] = static_cast<std::uint8_t>(alone->CharacterCell(1 - half));
            s.turns &= 1;
            s.movesLeft = 1000;
            const auto [it, fresh] = index.emplace(KeyOf(s), static_cast<int>(states.size()));
            if (fresh) {
                states.push_back(s);
                from.emplace_back();
            }
            return it->second;
        };
        const State start = AloneState(TurnRules::Start(model));
        add(start);
        // The list grows while it is walked, so it is indexed rather than iterated: add may move
        // the vector's storage.
        for (std::size_t i = 0; i < states.size(); ++i) {
            // A state holding the diamond is a goal, and nothing beyond it matters to the
            // distance.
            if ((states[i].taken >> diamond) & 1) continue;
            for (Direction input : kAllDirections) {
                const TurnResult turn = turns.Step(states[i], input);
                if (turn.outcome != TurnOutcome::Moved) continue;
                const int next = add(turn.state);
                from[static_cast<std::size_t>(next)].push_back(static_cast<int>(i));
            }
        }
        // Backward from every state that holds the diamond.
        std::vector<int> queue;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if ((states[i].taken >> diamond) & 1) {
                distance[KeyOf(states[i])] = 0;
                queue.push_back(static_cast<int>(i));
            }
        }
        // The queue is served in order of distance, so the first number a state gets is its
        // smallest and emplace turns later ones away. A state one turn before a goal gets 1, and
        // one that leads only to that state gets 2.
        for (std::size_t k = 0; k < queue.size(); ++k) {
            const int d = distance[KeyOf(states[static_cast<std::size_t>(queue[k])])];
            for (int prev : from[static_cast<std::size_t>(queue[k])]) {
                if (distance.emplace(KeyOf(states[static_cast<std::size_t>(prev)]), d + 1).second)
                    queue.push_back(prev);
            }
        }
    }

    const LevelModel& model;
    int half;
    std::optional<LevelModel> alone;
    std::vector<std::pair<int, int>> pickupMap;  // pickup of the level, pickup played alone
    int diamond = -1;
    std::unordered_map<PositionKey, int, PositionHash> distance;
};

// Every reachable state within the budget: whether the level can still be solved from it, and
// the share of random play that solves it from there.
class Walk {
public:
    explicit Walk(const LevelModel& model) : model(model), turns(model) {}

    struct Result {
        bool solvable = false;
        double share = 0.0;
    };

    // The result is remembered per position and moves left; with no moves left nothing is tried,
    // and the state is unsolvable with share 0.
    Result From(const State& state) {
        Result result;
        if (auto it = memo.find(StateOf(state)); it != memo.end()) {
            result = it->second;
        } else {
            if (state.movesLeft > 0) {
                for (Direction input : kAllDirections) {
                    const TurnResult turn = turns.Step(state, input);
                    if (turn.outcome == TurnOutcome::Solved) {
                        result.solvable = true;
                        // Each input has a chance of one in four. If one input solves, one leads
                        // to a state of share 0.5 and two lose, the share is 0.25 + 0.125 = 0.375.
                        result.share += 0.25;
                    } else if (turn.outcome == TurnOutcome::Moved) {
                        const Result next = From(turn.state);
                        result.solvable = result.solvable || next.solvable;
                        result.share += 0.25 * next.share;
                    }
                }
            }
            memo[StateOf(state)] = result;
        }
        // This runs on remembered results too. A position is judged by its visit with the most
        // moves left: unsolvable with 2 left but solvable with 3, it is no dead end.
        Seen& seen = positions[PositionOf(state)];
        if (state.movesLeft > seen.left) {
            seen = {state.movesLeft, result.solvable};
        } else if (state.movesLeft == seen.left) {
            seen.solvable = seen.solvable || result.solvable;
        }
        return result;
    }

    // Both counts cover what From has visited so far; the end of a solving turn is not visited and
    // so not counted.
    int Positions() const { return static_cast<int>(positions.size()); }
    int DeadEnds() const {
        int dead = 0;
        for (const auto& [key, seen] : positions) dead += seen.solvable ? 0 : 1;
        return dead;
    }

    // Every input sequence of exactly length turns that solves the level on its last turn.
    std::vector<std::string> Solutions(const State& state, int length) {
        // The length takes the low four bits below the packed cells, which keeps keys apart for
        // lengths up to 15.
        const auto key = std::make_pair(StateOf(state).taken, (StateOf(state).cells * 16ull) +
                                                                   static_cast<unsigned>(length));
        if (auto it = words.find(key); it != words.end()) return it->second;
        std::vector<std::string> found;
        for (Direction input : kAllDirections) {
            const TurnResult turn = turns.Step(state, input);
            const char letter = DirectionToken(input)[0];
            // A sequence that solves before its last turn is dropped, since only exact lengths
            // count.
            if (turn.outcome == TurnOutcome::Solved && length == 1) {
                found.push_back(std::string(1, letter));
            } else if (turn.outcome == TurnOutcome::Moved && length > 1) {
                for (const std::string& rest : Solutions(turn.state, length - 1)) {
                    // Capping remembered lists loses nothing: a list cut off at the limit fills
                    // its caller's list to the limit as well.
                    if (found.size() >= LevelFigures::kKeptSolutions) break;
                    found.push_back(letter + rest);
                }
            }
            if (found.size() >= LevelFigures::kKeptSolutions) break;
        }
        words[key] = found;
        return found;
    }

    TurnCache& Turns() { return turns; }

private:
    struct Seen {
        // Below any real count, so that a first visit with 0 moves left is still recorded.
        int left = -1;
        bool solvable = false;
    };
    const LevelModel& model;
    TurnCache turns;
    std::unordered_map<PositionKey, Result, PositionHash> memo;
    std::unordered_map<PositionKey, Seen, PositionHash> positions;
    // An ordered map, because the standard library has no hash for a pair.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<std::string>> words;
};

// Losing the way to the diamond counts as Further, because kUnreachable compares as a very large
// distance; staying unreachable counts as Holds.
LevelFigures::Step StepOf(int before, int after) {
    if (after < before) return LevelFigures::Step::Closer;
    return after == before ? LevelFigures::Step::Holds : LevelFigures::Step::Further;
}

}  // namespace

std::string LevelFigures::Canonical(const std::string& word) {
    // A quarter turn counter-clockwise, and the mirror across the vertical axis.
    auto turn = [](char c) {
        switch (c) {
            case 'u': return 'l';
            case 'l': return 'd';
            case 'd': return 'r';
            case 'r': return 'u';
            default: return c;
        }
    };
    auto mirror = [](char c) { return c == 'l' ? 'r' : c == 'r' ? 'l' : c; };
    std::string best = word;
    std::string w = word;
    // Four quarter turns bring the word back to where it began, so the second round starts from
    // the plain mirror image. For "ur" the rounds give ur, lu, dl, rd and ul, ld, dr, ru, and the
    // least is "dl".
    for (int m = 0; m < 2; ++m) {
        for (int t = 0; t < 4; ++t) {
            best = std::min(best, w);
            std::transform(w.begin(), w.end(), w.begin(), turn);
        }
        std::transform(w.begin(), w.end(), w.begin(), mirror);
    }
    return best;
}

std::vector<std::string> LevelFigures::SolutionsOfLength(const LevelModel& model, int length) {
    const State start = TurnRules::Start(model);
    if (start.lost || length <= 0) return {};
    Walk walk(model);
    std::vector<std::string> words = walk.Solutions(start, length);
    // The search tries up, down, left, right, which is not alphabetical order.
    std::sort(words.begin(), words.end());
    return words;
}

LevelFigures::Figures LevelFigures::Measure(const LevelModel& model) {
    return Measure(model, LevelSolver::Analyse(model));
}

// The report must belong to this same model, since its solution length steers the search for
// words. A start that is already lost returns the default figures.
LevelFigures::Figures LevelFigures::Measure(const LevelModel& model, const SolveReport& report) {
    Figures figures;
    const State start = TurnRules::Start(model);
    if (start.lost) return figures;
    const SolveReport strict = LevelSolver::Analyse(model.StrictTriangles());
    figures.shortest = report.Solvable() ? static_cast<int>(report.solution.size()) : 0;
    figures.count = report.shortestCount;
    figures.strictShortest = strict.Solvable() ? static_cast<int>(strict.solution.size()) : 0;
    figures.strictCount = strict.shortestCount;

    Walk walk(model);
    // Must come before the two counts below, which read what this call visits.
    figures.randomShare = walk.From(start).share;
    figures.positions = walk.Positions();
    figures.deadEnds = walk.DeadEnds();
    // An unsolvable level keeps its random share and position counts, while the figures about
    // solutions and own routes stay at their defaults.
    if (!report.Solvable()) return figures;
    figures.solutions = walk.Solutions(start, figures.shortest);
    std::sort(figures.solutions.begin(), figures.solutions.end());

    const std::array<OwnRoute, 2> own{OwnRoute(model, 0), OwnRoute(model, 1)};
    for (int h = 0; h < 2; ++h) figures.ownShortest[h] = own[h].Distance(start);
    // What a turn does to each half that has not yet taken its diamond.
    auto steps = [&](const State& before, const State& after) {
        std::vector<Step> out;
        for (int h = 0; h < 2; ++h)
            if (!Done(model, before, h))
                out.push_back(StepOf(own[h].Distance(before), own[h].Distance(after)));
        return out;
    };
    TurnCache& turns = walk.Turns();

    // Higher than any real count, so the first solution replaces it; it becomes 0 again below if
    // there was none.
    figures.counterIntuitive = kUnreachable;
    for (const std::string& word : figures.solutions) {
        State state = start;
        int counter = 0, detours = 0;
        bool interleaving = true;
        std::array<bool, 2> straight{true, true};
        for (char letter : word) {
            const Direction input = letter == 'u'   ? Direction::Up
                                    : letter == 'd' ? Direction::Down
                                    : letter == 'l' ? Direction::Left
                                                    : Direction::Right;
            const TurnResult turn = turns.Step(state, input);
            const std::vector<Step> s = steps(state, turn.state);
            const bool closer = std::count(s.begin(), s.end(), Step::Closer) > 0;
            const bool further = std::count(s.begin(), s.end(), Step::Further) > 0;
            // Any remaining half that is not brought closer makes the turn counter-intuitive: one
            // closer and one holding adds to counter only, one closer and one further adds to
            // detours too.
            if (std::count(s.begin(), s.end(), Step::Closer) != static_cast<long>(s.size())) {
                ++counter;
                if (further) ++detours;
            }
            if (!closer || further) interleaving = false;
            // Checked per half because the list of steps leaves out finished halves and no longer
            // tells which entry is whose. A half that has its diamond can no longer spoil its
            // straight route.
            for (int h = 0; h < 2; ++h)
                if (!Done(model, state, h) &&
                    StepOf(own[h].Distance(state), own[h].Distance(turn.state)) != Step::Closer)
                    straight[h] = false;
            state = turn.state;
        }
        if (counter > 0 && detours == 0 && (straight[0] || straight[1])) figures.waiting = true;
        // Fewest counter-intuitive turns first, then fewest detours, both from the same solution:
        // 1 with 1 detour beats 2 with none.
        if (counter < figures.counterIntuitive ||
            (counter == figures.counterIntuitive && detours < figures.detours)) {
            figures.counterIntuitive = counter;
            figures.detours = detours;
        }
        figures.heartCountingOnly = figures.heartCountingOnly || (interleaving && counter > 0);
    }
    if (figures.counterIntuitive == kUnreachable) figures.counterIntuitive = 0;

    // The halves' own routes followed together, every way they allow.
    std::unordered_map<PositionKey, bool, PositionHash> seen;
    // Follows turns that bring some half closer and send none further; the other half may hold.
    // States with no moves left are never followed, because From already calls them unsolvable and
    // that sets the trap. Once it is set, the remaining calls return at once.
    std::function<void(const State&)> follow = [&](const State& state) {
        if (figures.trap || !seen.emplace(StateOf(state), true).second) return;
        for (Direction input : kAllDirections) {
            const TurnResult turn = turns.Step(state, input);
            if (turn.outcome != TurnOutcome::Moved) continue;
            const std::vector<Step> s = steps(state, turn.state);
            if (std::count(s.begin(), s.end(), Step::Closer) == 0 ||
                std::count(s.begin(), s.end(), Step::Further) > 0)
                continue;
            if (!walk.From(turn.state).solvable) {
                figures.trap = true;
                return;
            }
            follow(turn.state);
        }
    };
    follow(start);
    // Comes last because the loop over the solutions sets this flag before the trap is known.
    if (figures.trap) figures.heartCountingOnly = false;
    return figures;
}

}  // namespace Zentrel::Solver
