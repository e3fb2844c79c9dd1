/*
 * Makes puzzle levels by drawing random boards and keeping the first one that the solver and the
 * level checks accept. Generate numbers the candidates of a seed and band; Attempt draws one,
 * solves it with a roomy budget, tightens that budget, strips unneeded pieces and asks Rate
 * whether the result lands in the band wanted. The band limits, loaded from JSON, both steer the
 * drawing and decide the rating. InstallInGame hands this chain to EndlessPlay as a callback. The
 * same seed, band and tuning must give the same level, so the order of the random draws matters.
 */
#include "app/LevelGenerator.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/CheckLevelsCommand.h"
#include "app/LevelMeasures.h"
#include "app/SeedSequence.h"
#include "app/SolveCommand.h"
#include "game/flow/EndlessPlay.h"
#include "solver/LevelLimits.h"
#include "solver/LevelModel.h"
#include "solver/LevelSolver.h"
#include "solver/RulesTiming.h"

namespace Zentrel::App {

namespace {

using Solver::LevelModel;

// A name's position is both the value of its Band and the index of its entry in
// GeneratorTuning::bands, so the order must follow the enum: "medium" at 1 is Band::Medium.
constexpr std::array<std::string_view, 3> kBandNames{"easy", "medium", "hard"};
constexpr int kHalfWidth = LevelModel::kWidth / 2;

// A missing entry keeps the fallback, while one of the wrong shape throws: [3, 4.5] is refused,
// not rounded.
std::array<int, 2> Pair(const nlohmann::json& j, const char* name, std::array<int, 2> fallback) {
    if (!j.contains(name)) return fallback;
    const auto& v = j.at(name);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        throw std::runtime_error(std::string("\"") + name + "\" must be two whole numbers");
    return {v[0].get<int>(), v[1].get<int>()};
}

// A candidate being drawn: the text token of every cell, y * 16 + x as in the solver.
struct Drawing {
    std::array<std::string, LevelModel::kCellCount> tokens;
    std::array<int, 2> characters{};
    // Counted while drawing, because the hearts a level gets are its solution's length less these
    // moves.
    int extraMoves = 0;

    Drawing() { tokens.fill("A0"); }
    bool Free(int cell) const {
        return tokens[cell] == "A0" && cell != characters[0] && cell != characters[1];
    }

    GameLevel Level(int moveCount) const {
        GameLevel level;
        level.characterPositions.clear();
        for (int cell : characters) {
            const auto p = LevelModel::CellCentre(LevelModel::CellX(cell), LevelModel::CellY(cell));
            level.characterPositions.push_back({p.x, p.y});
        }
        // The level text starts with the top row while cells count from the bottom, so y runs
        // downwards: the first token written is that of cell (0, 7), index 112. LevelMeasures
        // relies on the same order when it reads the text back.
        for (int y = LevelModel::kHeight - 1; y >= 0; --y) {
            for (int x = 0; x < LevelModel::kWidth; ++x)
                level.entityData += tokens[LevelModel::CellIndex(x, y)] + ",";
            if (y > 0) level.entityData += "\n";
        }
        level.moveCount = moveCount;
        return level;
    }
};

// A free cell of the half, inside its rim when inner, or kNoCell.
int FreeCell(const Drawing& d, SeedSequence& random, int half, bool inner) {
    std::vector<int> cells;
    // With an edge of 1 the draw keeps off the border between the halves as well as the outer rim:
    // in half 1 it covers columns 9 to 14 and rows 1 to 6.
    const int edge = inner ? 1 : 0;
    for (int y = edge; y < LevelModel::kHeight - edge; ++y)
        for (int x = edge; x < kHalfWidth - edge; ++x) {
            const int cell = LevelModel::CellIndex(half * kHalfWidth + x, y);
            if (d.Free(cell)) cells.push_back(cell);
        }
    if (cells.empty()) return LevelModel::kNoCell;
    return cells[static_cast<std::size_t>(random.Below(cells.size()))];
}

// Places the characters, one diamond token per half, then walls, then the band's extra pieces,
// each on a cell still free, so nothing overwrites what came before. Adding, dropping or
// reordering a random draw changes the levels that existing seeds name.
Drawing Draw(const BandTuning& band, SeedSequence& random) {
    Drawing d;
    for (int half = 0; half < 2; ++half) {
        d.characters[half] = LevelModel::kNoCell;
        d.characters[half] = FreeCell(d, random, half, true);
    }
    // Besides the characters the board is still empty here, so the 36 inner cells of a half cannot
    // run out and the result needs no test for kNoCell, unlike the draws below.
    for (int half = 0; half < 2; ++half) d.tokens[FreeCell(d, random, half, true)] = "D0";
    for (int half = 0; half < 2; ++half) {
        const int walls = random.Range(band.walls[0], band.walls[1]);
        for (int k = 0; k < walls; ++k)
            if (const int cell = FreeCell(d, random, half, false); cell != LevelModel::kNoCell)
                d.tokens[cell] = "W0";
    }
    std::array<bool, 2> portals{};
    const int extras =
        band.pieces.empty() ? 0 : random.Range(band.extraPieces[0], band.extraPieces[1]);
    for (int k = 0; k < extras; ++k) {
        const char id = band.pieces[static_cast<std::size_t>(random.Below(band.pieces.size()))];
        const int half = random.Range(0, 1);
        // Drawn even when the piece turns out to be a portal, which then draws a rotation for each
        // of its two ends.
        const std::string rotation = std::to_string(random.Range(0, 3));
        if (id == 'O') {
            // A half holds at most one portal pair. A second one is dropped, not replaced, so a
            // level can end up with fewer extras than were drawn.
            if (portals[half]) continue;
            portals[half] = true;
            for (int p = 0; p < 2; ++p)
                if (const int cell = FreeCell(d, random, half, true); cell != LevelModel::kNoCell)
                    d.tokens[cell] = "O" + std::to_string(random.Range(0, 3));
            continue;
        }
        const int cell = FreeCell(d, random, half, true);
        if (cell == LevelModel::kNoCell) continue;
        d.tokens[cell] = std::string(1, id) + rotation;
        if (id == 'M') ++d.extraMoves;
    }
    return d;
}

std::optional<LevelModel> ModelOf(const GameLevel& level) {
    std::string error;
    return SolveCommand::Model(level, error);
}

// Both ends belong to the range: {3, 4} takes 3 and 4.
bool Within(int value, const std::array<int, 2>& range) {
    return value >= range[0] && value <= range[1];
}

// Returns a value only so that it can stand before a comma: "return Fail(problem, why),
// std::nullopt" stores the reason, discards the false and answers none.
bool Fail(std::string* problem, const std::string& why) {
    if (problem) *problem = why;
    return false;
}

}  // namespace

GeneratorTuning GeneratorTuning::Load(const std::filesystem::path& assetDir) {
    const std::filesystem::path file = assetDir / "generator" / "bands.json";
    std::ifstream in(file);
    // Parsing without exceptions gives a discarded value for bad JSON, and a file that could not
    // be opened ends the same way, so the one test below covers both.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("bands") || !j["bands"].is_object())
        throw std::runtime_error(file.string() + ": not a table of bands");
    GeneratorTuning tuning;
    tuning.maxAttempts = j.value("maxAttempts", tuning.maxAttempts);
    if (j.contains("daily")) {
        const auto daily = j["daily"].is_string()
                               ? LevelGenerator::ParseBand(j["daily"].get<std::string>())
                               : std::nullopt;
        if (!daily) throw std::runtime_error(file.string() + ": \"daily\" names no band");
        tuning.daily = *daily;
    }
    for (std::size_t b = 0; b < kBandNames.size(); ++b) {
        const std::string name(kBandNames[b]);
        if (!j["bands"].contains(name))
            throw std::runtime_error(file.string() + ": no band " + name);
        const nlohmann::json& v = j["bands"][name];
        BandTuning& band = tuning.bands[b];
        // The JSON library's type errors and those of Pair know neither the file nor the band, so
        // both are added here before the error goes on.
        try {
            band.shortest = Pair(v, "shortest", band.shortest);
            band.counterIntuitive = Pair(v, "counterIntuitive", band.counterIntuitive);
            band.trap = v.value("trap", band.trap);
            band.heartCountingOnly = v.value("heartCountingOnly", band.heartCountingOnly);
            band.randomShare = v.value("randomShare", band.randomShare);
            band.walls = Pair(v, "walls", band.walls);
            band.pieces = v.value("pieces", band.pieces);
            band.extraPieces = Pair(v, "extraPieces", band.extraPieces);
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ": band " + name + ": " + e.what());
        }
    }
    return tuning;
}

nlohmann::json GeneratedLevel::ToJson() const {
    nlohmann::json j = level.ToJson();
    j["generated"] = {
        {"seed", seed},
        {"difficulty", std::string(LevelGenerator::BandName(band))},
        {"attempt", attempt},
        {"solution", solution},
        {"shortest", figures.shortest},
        {"counterIntuitive", figures.counterIntuitive},
        {"detours", figures.detours},
        {"trap", figures.trap},
        {"heartCountingOnly", figures.heartCountingOnly},
        {"ownShortest", {figures.ownShortest[0], figures.ownShortest[1]}},
        {"deadEnds", figures.deadEnds},
        {"positions", figures.positions},
        {"randomShare", figures.randomShare},
    };
    return j;
}

std::optional<Band> LevelGenerator::Rate(const Solver::LevelFigures::Figures& figures) const {
    // Goes from the hardest band down and takes the first that fits, so a level within the limits
    // of both easy and medium is rated medium. The index is signed so that the countdown can pass
    // 0 and end.
    for (int b = static_cast<int>(tuning.bands.size()) - 1; b >= 0; --b) {
        const BandTuning& band = tuning.bands[static_cast<std::size_t>(b)];
        auto fits = [](const std::string& rule, bool value) {
            // "any" accepts both values, "yes" needs true, and other words need false.
            return rule == "any" || (rule == "yes") == value;
        };
        if (Within(figures.shortest, band.shortest) &&
            Within(figures.counterIntuitive, band.counterIntuitive) &&
            fits(band.trap, figures.trap) &&
            fits(band.heartCountingOnly, figures.heartCountingOnly) &&
            figures.randomShare <= band.randomShare)
            return static_cast<Band>(b);
    }
    return std::nullopt;
}

std::optional<GeneratedLevel> LevelGenerator::Attempt(std::uint64_t seed, Band band, int attempt,
                                                      std::string* problem) const {
    const BandTuning& want = tuning.Of(band);
    // Band and attempt are mixed into the seed, so each candidate has a sequence of its own and
    // can be made again alone, without running the attempts before it.
    SeedSequence random(SeedSequence::Mix(SeedSequence::Mix(seed, static_cast<std::uint64_t>(band)),
                                          static_cast<std::uint64_t>(attempt)));
    Drawing drawing = Draw(want, random);
    // First with room for the longest solution the band takes, to learn the shortest.
    const int roomy = want.shortest[1] - drawing.extraMoves;
    if (roomy < 1) return Fail(problem, "too many extra moves"), std::nullopt;
    auto model = ModelOf(drawing.Level(roomy));
    if (!model) return Fail(problem, "cannot be modelled"), std::nullopt;
    Solver::SolveReport report = Solver::LevelSolver::Analyse(*model);
    if (!report.Solvable()) return Fail(problem, "unsolvable"), std::nullopt;
    if (report.shortestCount != 1)
        return Fail(problem, "no unique shortest solution"), std::nullopt;
    const int shortest = static_cast<int>(report.solution.size());
    if (!Within(shortest, want.shortest)) return Fail(problem, "the wrong length"), std::nullopt;
    // Then the budget made tight: the shortest solution takes every heart and extra move.
    const int hearts = shortest - drawing.extraMoves;
    if (hearts < 1 || hearts > Solver::LevelLimits::kMaxHearts)
        return Fail(problem, "too many hearts"), std::nullopt;
    GameLevel level = drawing.Level(hearts);
    // The model holds the budget, so a new one is built and solved: with fewer hearts, a solution
    // that passes by an extra move may no longer work, and uniqueness has to be shown again.
    model = ModelOf(level);
    if (!model) return Fail(problem, "cannot be modelled"), std::nullopt;
    report = Solver::LevelSolver::Analyse(*model);
    if (report.shortestCount != 1)
        return Fail(problem, "no unique shortest solution"), std::nullopt;
    // Pieces the solution does without are taken away, one at a time, until every one left is
    // needed; the shortest solution stays the same by the measure's own definition.
    for (std::vector<int> unneeded;
         !(unneeded = LevelMeasures::UnneededCells(level, report)).empty();) {
        const int cell = unneeded.front();
        const bool portal = model->KindAt(cell) == Solver::PieceKind::Portal;
        for (int other = 0; other < LevelModel::kCellCount; ++other) {
            // A portal pair is listed by its first portal alone, so the other portal of that half
            // has to be cleared with it. The model still describes the board before the removal,
            // which is why kinds are read from it.
            const bool samePortals = portal && model->KindAt(other) == Solver::PieceKind::Portal &&
                                     LevelModel::HalfOf(other) == LevelModel::HalfOf(cell);
            if (other == cell || samePortals) drawing.tokens[other] = "A0";
        }
        level = drawing.Level(hearts);
        model = ModelOf(level);
        if (!model) return Fail(problem, "cannot be modelled"), std::nullopt;
        report = Solver::LevelSolver::Analyse(*model);
        if (report.shortestCount != 1 || static_cast<int>(report.solution.size()) != shortest)
            return Fail(problem, "a piece taken away changed the solution"), std::nullopt;
    }
    // The checks of every level, then those of a generated one.
    CheckLevelsCommand::LevelCheck check = CheckLevelsCommand::CheckModel(
        level, *model, report, CheckLevelsCommand::LevelRules::Generated(band));
    if (!check.problems.empty()) return Fail(problem, check.problems.front()), std::nullopt;
    if (check.alikeHalves) return Fail(problem, "alike halves"), std::nullopt;
    GeneratedLevel made;
    made.figures = std::move(check.figures);
    const auto& f = made.figures;
    if (f.count != 1 || f.shortest != shortest)
        return Fail(problem, "the figures disagree"), std::nullopt;
    // Rate may also answer none, which differs from every band and so fails here too. A board
    // drawn for easy that also fits medium is refused, because the harder band wins.
    if (Rate(f) != band) return Fail(problem, "rated in another band"), std::nullopt;
    made.seed = seed;
    made.band = band;
    made.attempt = attempt;
    made.level = std::move(level);
    made.solution = Solver::DirectionTokens(report.solution);
    // A caller that reuses one string over several attempts does not keep the reason of an earlier
    // failure.
    if (problem) problem->clear();
    return made;
}

std::optional<GeneratedLevel> LevelGenerator::Generate(std::uint64_t seed, Band band) const {
    // Candidates are tried from 0 upwards and the first to pass wins, so raising maxAttempts can
    // turn none into a level but never changes a level already found. Changing a band's limits can
    // change it.
    for (int attempt = 0; attempt < tuning.maxAttempts; ++attempt)
        if (auto made = Attempt(seed, band, attempt)) return made;
    return std::nullopt;
}

std::optional<Band> LevelGenerator::ParseBand(std::string_view name) {
    for (std::size_t b = 0; b < kBandNames.size(); ++b)
        if (kBandNames[b] == name) return static_cast<Band>(b);
    return std::nullopt;
}

std::string_view LevelGenerator::BandName(Band band) {
    return kBandNames[static_cast<std::size_t>(band)];
}

std::optional<std::uint64_t> LevelGenerator::ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so "12a" leaves the end short of the
    // text and is refused. Signs, spaces and numbers beyond 64 bits are refused as well.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void LevelGenerator::InstallInGame(const std::filesystem::path& assetDir) {
    // A level still being made when the program ends must be waited for before the rules' shared
    // timing is destroyed: the timing is made first, so the wait registered after it runs first.
    Solver::RulesTiming::Shipped();
    // A static local is initialised once, so calling this function again does not register a
    // second wait.
    static const bool waitsAtExit = [] {
        std::atexit([] { EndlessPlay::SetMaker(nullptr); });
        return true;
    }();
    (void)waitsAtExit;
    // The callback shares ownership, so the generator lives as long as the game holds the maker.
    // Load throws before SetMaker is reached, so a broken table leaves the current maker in place.
    auto generator = std::make_shared<const LevelGenerator>(GeneratorTuning::Load(assetDir));
    // Passed on as text, so it has to be a name that ParseBand reads back inside the callback.
    const std::string daily(BandName(generator->tuning.daily));
    EndlessPlay::SetMaker(
        [generator](std::uint64_t seed, const std::string& difficulty) -> std::optional<GameLevel> {
            const auto band = ParseBand(difficulty);
            if (!band) return std::nullopt;
            auto made = generator->Generate(seed, *band);
            if (!made) return std::nullopt;
            return made->level;
        },
        daily);
}

std::optional<std::uint64_t> LevelGenerator::DaySeed(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    const auto year = ParseSeed(date.substr(0, 4));
    const auto month = ParseSeed(date.substr(5, 2));
    const auto day = ParseSeed(date.substr(8, 2));
    // The month must be proven to lie in 1 to 12 before it indexes kDays below.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years divisible by 100 are leap years only when 400 divides them too: 2000 has a 29 February
    // and 1900 does not.
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const std::uint64_t days =
        static_cast<std::uint64_t>(kDays[*month - 1]) + (leap && *month == 2);
    if (*day > days) return std::nullopt;
    // The parsed numbers serve only to refuse dates such as 2023-02-29; the seed itself is made
    // from the text.
    return EndlessPlay::DaySeed(std::string(date));
}

}  // namespace Zentrel::App
