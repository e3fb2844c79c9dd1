/*
 * Finds new level designs by simulated annealing. Run spreads independent restarts over threads;
 * each Anneal call mutates a Genome, turns it into a Design with Build, has Analysis report on it
 * and lets Search::Score reduce the report to one penalty, where lower is better. The best genome
 * of a restart then goes through Prune, and Run sorts the results, drops repeats and keeps the
 * first few. Mutations may produce overlapping pieces or wrong wall counts; Build is the gate that
 * rejects these before the costly analysis.
 */
#include "Search.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace LevelTool {

namespace {

constexpr int kHalf = Design::kWidth / 2;
// The order is a contract: the position here, the result of ClassOf, the ids in RandomOf and the
// first index of SearchOptions::counts all have to agree. Class 0 stands for walls, corners and
// pipes together.
constexpr char kClasses[] = {'#', 'X', 't', '+', 'O', 'J', 'E'};

struct Piece {
    int x = 0;  // column inside the half, 0 to 7
    int y = 0;
    Token token;
};

// A design as the search changes it: with a symmetry only the left half's walls are its own.
struct Genome {
    // With a symmetry ExpandWalls ignores walls[1] and derives the right half from walls[0].
    std::array<std::vector<Piece>, 2> walls;
    std::array<std::vector<Piece>, 2> pieces;  // diamonds and every other piece
    // Uses a row width of 8, unlike the 16 of Design::characterCells; Build and FromDesign convert
    // between the two.
    std::array<int, 2> characters{};           // y * 8 + x inside the half
};

// Diamonds have no class and give -1, which keeps them out of the per-class counts and out of the
// add and remove steps of MutatePieces.
int ClassOf(const Token& token) {
    switch (token.id) {
        case 'W':
        case 'C':
        case 'P':
            return 0;
        case 'L':
            return 1;
        case 'T':
            return 2;
        case 'M':
            return 3;
        case 'O':
            return 4;
        case 'J':
            return 5;
        case 'E':
            return 6;
        default:
            return -1;
    }
}

Token Rotated(Token token, int quarterTurns) {
    token.rotation = (token.rotation + quarterTurns) % 4;
    return token;
}

// The piece mirrored left to right: facings and corner openings swap sides.
Token MirrorX(Token token) {
    switch (token.id) {
        case 'C': {
            // Mirroring swaps corner rotations 0 with 1 and 2 with 3; this follows from which
            // sides are open, so adding two quarter turns would not do.
            static constexpr int kMirror[] = {1, 0, 3, 2};
            token.rotation = kMirror[token.rotation];
            break;
        }
        case 'J':
        case 'O':
            // Facings 0 and 2 trade places, while 1 and 3 lie along the mirror axis and stay.
            if (token.rotation % 2 == 0) token.rotation = 2 - token.rotation;
            break;
        case 'E':
            // Here the sideways facings are 1 and 3, so these swap (4 - 1 = 3) and 0 and 2 stay.
            if (token.rotation % 2 == 1) token.rotation = 4 - token.rotation;
            break;
        default:
            break;
    }
    return token;
}

// Half a turn of the board. Plain walls and locks keep their rotation digit, because a token with
// another digit compares as different even if the piece looks the same.
Token Turn(Token token) {
    return token.id == 'W' || token.id == 'L' ? token : Rotated(token, 2);
}

std::vector<Piece> WithInnerMirror(const std::vector<Piece>& walls, bool mirror) {
    std::vector<Piece> all = walls;
    if (mirror) {
        // Reflects about the middle of the half, so column 2 gets a twin in column 5. With eight
        // columns no piece is its own twin.
        for (const Piece& p : walls) all.push_back({kHalf - 1 - p.x, p.y, MirrorX(p.token)});
    }
    return all;
}

// The inner mirror is applied first, so the right half is copied from a left half that is already
// complete.
std::array<std::vector<Piece>, 2> ExpandWalls(const Genome& g, const SearchOptions& o) {
    std::array<std::vector<Piece>, 2> halves;
    halves[0] = WithInnerMirror(g.walls[0], o.innerMirror);
    switch (o.symmetry) {
        case Symmetry::None:
            halves[1] = WithInnerMirror(g.walls[1], o.innerMirror);
            break;
        case Symmetry::Copy:
            halves[1] = halves[0];
            break;
        case Symmetry::Mirror:
            for (const Piece& p : halves[0]) {
                halves[1].push_back({kHalf - 1 - p.x, p.y, MirrorX(p.token)});
            }
            break;
        case Symmetry::Turn:
            for (const Piece& p : halves[0]) {
                // Both coordinates flip: a wall at (2, 1) in the left half appears at (5, 6) in
                // the right one.
                halves[1].push_back({kHalf - 1 - p.x, Design::kHeight - 1 - p.y, Turn(p.token)});
            }
            break;
    }
    return halves;
}

// Gives no design when two different walls share a cell, a piece or character lands on an occupied
// cell, or the wall count is out of range. Walls go in first, then pieces, then the character, so
// each check sees everything placed before it in that half.
std::optional<Design> Build(const Genome& g, const SearchOptions& o) {
    Design design;
    design.number = o.number;
    design.reversed = o.reversed;
    design.uses = o.uses;
    auto walls = ExpandWalls(g, o);
    for (int half = 0; half < 2; ++half) {
        const int x0 = half * kHalf;
        int wallCount = 0;
        for (const Piece& p : walls[half]) {
            Token& cell = design.At(x0 + p.x, p.y);
            // Identical walls on one cell are accepted and counted once. This happens when a
            // mirrored wall falls on one that is already there, as with the walls of a loaded
            // design that is symmetric itself.
            if (!cell.Empty() && !(cell == p.token)) return std::nullopt;
            if (cell.Empty()) ++wallCount;
            cell = p.token;
        }
        const auto& range = o.counts[0][half];
        // The range applies to the expanded half, mirrored walls included. Frozen walls are not
        // mutated, so their number is taken as given.
        if (!o.frozen && (wallCount < range.first || wallCount > range.second)) return std::nullopt;
        for (const Piece& p : g.pieces[half]) {
            Token& cell = design.At(x0 + p.x, p.y);
            if (!cell.Empty()) return std::nullopt;
            cell = p.token;
        }
        const int c = g.characters[half];
        if (!design.At(x0 + c % kHalf, c / kHalf).Empty()) return std::nullopt;
        // From half coordinates to a board cell: in the right half, 19 is column 3, row 2, and
        // becomes 2 * 16 + 8 + 3 = 43.
        design.characterCells[half] = (c / kHalf) * Design::kWidth + x0 + c % kHalf;
    }
    return design;
}

class Mutator {
public:
    Mutator(const SearchOptions& options, std::uint64_t seed) : o(options), random(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }
    // Keeps random placements off the outermost rows and columns of a half. Pieces loaded from a
    // design may still stand there until they move.
    int Interior() { return Int(1, 6); }

    Token RandomWall() {
        const char glyph =
            o.walls[static_cast<size_t>(Int(0, static_cast<int>(o.walls.size()) - 1))];
        // Needs a non-empty o.walls made only of glyphs that Glyphs knows, as the result is
        // dereferenced unchecked.
        return *Glyphs::ToToken(glyph);
    }
    Token RandomOf(int cls) {
        static constexpr char kIds[] = {'W', 'L', 'T', 'M', 'O', 'J', 'E'};
        if (cls == 0) return RandomWall();
        const char id = kIds[cls];
        // Only these three classes get a random rotation; the others stay at 0 so that equal
        // pieces have equal tokens.
        const bool turns = id == 'O' || id == 'J' || id == 'E';
        return {id, turns ? Int(0, 3) : 0};
    }

    // Places pieces without looking for overlaps; Build refuses a bad draw and Anneal draws again.
    Genome Random() {
        Genome g;
        const int ownHalves = o.symmetry == Symmetry::None ? 2 : 1;
        for (int half = 0; half < ownHalves; ++half) {
            auto [low, high] = o.counts[0][half];
            int n = Int(low, high);
            // The mirror doubles the walls later, so a target of 6 needs only 3 here.
            if (o.innerMirror) n /= 2;
            for (int i = 0; i < n; ++i)
                g.walls[half].push_back({Interior(), Interior(), RandomWall()});
        }
        for (int half = 0; half < 2; ++half) {
            // One diamond per half from the start; no mutation adds or removes one.
            g.pieces[half].push_back({Interior(), Interior(), {'D', 0}});
            for (int cls = 1; cls < 7; ++cls) {
                auto [low, high] = o.counts[static_cast<size_t>(cls)][half];
                for (int i = Int(low, high); i > 0; --i) {
                    g.pieces[half].push_back({Interior(), Interior(), RandomOf(cls)});
                }
            }
            g.characters[half] = Interior() * kHalf + Interior();
        }
        return g;
    }

    // One small change: a wall, a piece or a character moves, turns, comes or goes.
    void Mutate(Genome& g) {
        const int choice = Int(0, 9);
        const int half = Int(0, 1);
        // Four draws in ten change walls, three pieces and three a character. With frozen walls
        // the first four fall through to the pieces, which then get seven in ten.
        if (choice < 4 && !o.frozen) {
            const int own = o.symmetry == Symmetry::None ? half : 0;
            MutateList(g.walls[own], 0, own);
        } else if (choice < 7) {
            MutatePieces(g.pieces[half], half);
        } else {
            int& c = g.characters[half];
            if (Int(0, 1)) {
                c = Interior() * kHalf + Interior();
            } else {
                // A step of at most one cell along each axis, against the free jump above: small
                // steps refine a layout, jumps leave a dead end.
                int x = std::clamp(c % kHalf + Int(-1, 1), 1, 6);
                int y = std::clamp(c / kHalf + Int(-1, 1), 1, 6);
                c = y * kHalf + x;
            }
        }
    }

private:
    void Move(Piece& p) {
        if (Int(0, 1)) {
            p.x = Interior();
            p.y = Interior();
        } else {
            p.x = std::clamp(p.x + Int(-1, 1), 1, 6);
            p.y = std::clamp(p.y + Int(-1, 1), 1, 6);
        }
    }

    void MutateList(std::vector<Piece>& list, int cls, int half) {
        auto [low, high] = o.counts[static_cast<size_t>(cls)][half];
        if (cls == 0 && o.innerMirror) {
            low /= 2;
            high /= 2;
        }
        const int count = static_cast<int>(list.size());
        const int op = Int(0, 3);
        // An addition at the upper limit or a removal at the lower one falls through to the last
        // branch and redraws a token instead, so counts that start in range stay there.
        if (op == 0 && count < high) {
            list.push_back({Interior(), Interior(), RandomOf(cls)});
        } else if (op == 1 && count > low) {
            list.erase(list.begin() + Int(0, count - 1));
        } else if (count > 0) {
            Piece& p = list[static_cast<size_t>(Int(0, count - 1))];
            if (op == 2) {
                Move(p);
            } else {
                p.token = RandomOf(cls);
            }
        }
    }

    void MutatePieces(std::vector<Piece>& list, int half) {
        // The diamond moves as often as all the other pieces together.
        std::vector<int> classes;
        for (int cls = 1; cls < 7; ++cls) {
            // Pieces of a class whose maximum is 0, such as leftovers from a loaded design, are
            // never picked for mutation.
            if (o.counts[static_cast<size_t>(cls)][half].second > 0) classes.push_back(cls);
        }
        if (classes.empty() || Int(0, 1)) {
            for (Piece& p : list) {
                if (p.token.id == 'D') Move(p);
            }
            return;
        }
        const int cls = classes[static_cast<size_t>(Int(0, static_cast<int>(classes.size()) - 1))];
        std::vector<Piece> mine;
        std::vector<Piece> rest;
        // Splitting off one class lets MutateList hold that class to its own limits. The list
        // comes back in another order, which is harmless because Build treats its pieces alike.
        for (const Piece& p : list) (ClassOf(p.token) == cls ? mine : rest).push_back(p);
        MutateList(mine, cls, half);
        rest.insert(rest.end(), mine.begin(), mine.end());
        list = rest;
    }

    // Held by reference, so the options must outlive the mutator.
    const SearchOptions& o;
    std::mt19937_64 random;
};

// Takes the walls of both halves as they stand, mirrored ones too; under a symmetry the right
// half's walls are then replaced by Build's expansion of the left.
Genome FromDesign(const Design& design) {
    Genome g;
    for (int half = 0; half < 2; ++half) {
        const int x0 = half * kHalf;
        for (int y = 0; y < Design::kHeight; ++y) {
            for (int x = 0; x < kHalf; ++x) {
                const Token& token = design.At(x0 + x, y);
                if (token.Empty()) continue;
                (ClassOf(token) == 0 ? g.walls[half] : g.pieces[half]).push_back({x, y, token});
            }
        }
        const int c = design.characterCells[half];
        g.characters[half] = (c / Design::kWidth) * kHalf + (c % Design::kWidth - x0);
    }
    return g;
}

// Takes away every wall and piece that the level does as well without: no clutter.
void Prune(Genome& g, Candidate& best, const SearchOptions& o) {
    // Each accepted removal restarts the scan, since the indices no longer fit the shorter list
    // and a piece needed before may now be spare. Every round that goes on removes one piece, so
    // the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int half = 0; half < 2 && !changed; ++half) {
            for (int list = 0; list < 2 && !changed; ++list) {
                if (list == 0 && o.frozen) continue;
                auto& pieces = list == 0 ? g.walls[half] : g.pieces[half];
                for (size_t i = 0; i < pieces.size() && !changed; ++i) {
                    // Diamonds and pieces with id O are never offered for removal.
                    if (pieces[i].token.id == 'D' || pieces[i].token.id == 'O') continue;
                    const int cls = ClassOf(pieces[i].token);
                    if (list == 1 && cls > 0) {
                        int count = 0;
                        for (const Piece& p : pieces) count += ClassOf(p.token) == cls ? 1 : 0;
                        // Keeps the minimum the options ask for in this half. The minimum for
                        // walls is left to Build, which returns nothing when there are too few.
                        if (count <= o.counts[static_cast<size_t>(cls)][half].first) continue;
                    }
                    Genome next = g;
                    auto& nextPieces = list == 0 ? next.walls[half] : next.pieces[half];
                    nextPieces.erase(nextPieces.begin() + static_cast<long>(i));
                    auto built = Build(next, o);
                    if (!built) continue;
                    Report report = Analysis::Analyse(*built);
                    const double score = Search::Score(report, o);
                    // An equal score is enough, so a piece that gains nothing goes.
                    if (score <= best.score) {
                        g = next;
                        best = {*built, report, score};
                        changed = true;
                    }
                }
            }
        }
    }
}

Candidate Anneal(const SearchOptions& o, std::uint64_t seed) {
    Mutator mutator(o, seed);
    Genome current;
    std::optional<Design> design;
    // Random starts may break the counts; a thousand failures mean the options cannot be met.
    for (int tries = 0; !design && tries < 1000; ++tries) {
        current = o.from ? FromDesign(*o.from) : mutator.Random();
        design = Build(current, o);
        // Building from a given design has no randomness, so a second try would fail the same way.
        if (o.from) break;
    }
    Candidate best;
    // Marks a restart that found no valid start; Run filters on this same value.
    best.score = 1e18;
    if (!design) return best;
    Report report = Analysis::Analyse(*design);
    double score = Search::Score(report, o);
    best = {*design, report, score};
    Genome bestGenome = current;
    const double hot = 4.0;
    const double cold = 0.05;
    for (int i = 0; i < o.iterations; ++i) {
        // The temperature falls geometrically from 4 to 0.05 and is about 0.45 halfway, which
        // leaves more steps for fine tuning than a straight line would.
        const double t = hot * std::pow(cold / hot, static_cast<double>(i) / o.iterations);
        Genome next = current;
        mutator.Mutate(next);
        // One time in three a second change follows, which can get past an in-between state that
        // Build or the score would reject.
        if (mutator.Int(0, 2) == 0) mutator.Mutate(next);
        auto built = Build(next, o);
        if (!built) continue;
        Report nextReport = Analysis::Analyse(*built);
        const double nextScore = Search::Score(nextReport, o);
        // A better or equal score is always taken. One worse by 4 passes with a chance of e^-1,
        // about 37%, at the starting temperature and practically never at the end.
        if (nextScore <= score || mutator.Unit() < std::exp((score - nextScore) / t)) {
            current = next;
            score = nextScore;
            // The best is kept apart because the current design may get worse again. The genome is
            // stored with it, as Prune needs both to describe the same level.
            if (score < best.score) {
                best = {*built, nextReport, score};
                bestGenome = current;
            }
        }
    }
    Prune(bestGenome, best, o);
    return best;
}

}  // namespace

SearchOptions::SearchOptions() {
    for (auto& cls : counts) cls = {{{0, 0}, {0, 0}}};
    counts[0] = {{{0, 6}, {0, 6}}};
}

// Takes a class letter from kClasses, not a drawing glyph: J is class 5 here, while in a drawing
// it is a corner.
int SearchOptions::ClassIndex(char glyphClass) {
    for (int i = 0; i < 7; ++i) {
        if (kClasses[i] == glyphClass) return i;
    }
    return -1;
}

// The weights form tiers: an unusable level, then budget, length and broken rules, then finer
// wishes. A single step in a high tier is meant to outweigh the small terms below. The result can
// be negative, because long solutions earn a bonus.
double Search::Score(const Report& report, const SearchOptions& o) {
    if (!report.error.empty()) return 1e9;
    // Without a solution the remaining figures say nothing, so the score stops here.
    if (!report.budget) return 1e7;
    double score = 0.0;
    if (report.budget > o.maxBudget) score += 1e6 * (report.budget - o.maxBudget);
    if (report.shortest < o.minLength) score += 1e5 * (o.minLength - report.shortest);
    if (report.shortest > o.maxLength) score += 1e5 * (report.shortest - o.maxLength);
    score += 1e4 * static_cast<double>(report.problems.size());
    // Each piece that changes nothing counts on its own, so that the search sees progress.
    score += 1e3 * static_cast<double>(report.unneeded.size());
    // Most levels must have a unique shortest solution.
    score += 200.0 * std::log2(static_cast<double>(std::max<std::uint64_t>(report.count, 1)));
    const int deadEnds = report.figures.deadEnds;
    // Too few dead ends cost four times as much each as too many: five short adds 10, five over
    // adds 2.5.
    if (deadEnds < o.minDifficulty) score += 2.0 * (o.minDifficulty - deadEnds);
    if (deadEnds > o.maxDifficulty) score += 0.5 * (deadEnds - o.maxDifficulty);
    if (report.alikeHalves) score += 50.0;
    for (const std::string& word : report.figures.solutions)
        if (o.avoid.count(Zentrel::Solver::LevelFigures::Canonical(word))) score += 1e4;
    const auto& f = report.figures;
    if (f.counterIntuitive < o.minInsight) score += 300.0 * (o.minInsight - f.counterIntuitive);
    if (f.counterIntuitive > o.maxInsight) score += 300.0 * (f.counterIntuitive - o.maxInsight);
    if (o.trap && !f.trap) score += 500.0;
    if (o.noWaiting && f.waiting) score += 500.0;
    if (f.heartCountingOnly) score += 200.0;
    if (report.spiral) score += 30.0;
    score += 200.0 * report.randomShare;
    for (int half = 0; half < 2; ++half) {
        score += 20.0 * std::max(0.0, report.Filter(half) - o.filterTarget);
        // A half that its own first move solves is no puzzle.
        const int own = report.halves[half].shortest;
        // A half's shortest of -1 means it has no solution of its own to compare, so it is
        // skipped. With minHalf 3, a half solved in 1 turn costs 2000.
        if (own >= 0 && own < o.minHalf) score += 1e3 * (o.minHalf - own);
    }
    score += 0.3 * report.pieces;
    score -= 1.5 * report.shortest;
    return score;
}

std::vector<Candidate> Search::Run(const SearchOptions& o) {
    // Sized up front and never resized while the workers run, so each restart writes to its own
    // slot without the lock, which guards only the counter.
    std::vector<Candidate> found(static_cast<size_t>(o.restarts));
    std::vector<std::thread> workers;
    const int threads = std::max(1, o.threads);
    std::mutex lock;
    int next = 0;
    for (int w = 0; w < std::min(threads, o.restarts); ++w) {
        workers.emplace_back([&] {
            for (;;) {
                int restart;
                {
                    std::lock_guard guard(lock);
                    if (next >= o.restarts) return;
                    restart = next++;
                }
                found[static_cast<size_t>(restart)] =
                    Anneal(o, o.seed * 1000003u + static_cast<std::uint64_t>(restart));
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::sort(found.begin(), found.end(),
              [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    std::vector<Candidate> kept;
    std::set<std::string> seen;
    for (Candidate& c : found) {
        if (static_cast<int>(kept.size()) >= o.keep) break;
        // Since the list is sorted, the first of several equal boards is the best one. The key is
        // the level text alone, so designs that differ only in their character starts count as
        // equal.
        if (c.score >= 1e18 || !seen.insert(c.design.EntityData()).second) continue;
        kept.push_back(std::move(c));
    }
    return kept;
}

}  // namespace LevelTool
