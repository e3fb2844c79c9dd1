#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/board/GameLevel.h"
#include "solver/LevelFigures.h"

namespace Zentrel::App {

// The difficulty a generated level is asked for and rated in.
enum class Band : std::uint8_t { Easy, Medium, Hard };

// What the generator draws for a band and the figures that decide a level's band; read from
// assets/generator/bands.json.
struct BandTuning {
    std::array<int, 2> shortest{3, 4};
    std::array<int, 2> counterIntuitive{0, 0};
    // "any", "yes" or "no": whether the level must have a trap, or a solution forced only by
    // counting hearts.
    std::string trap = "any";
    std::string heartCountingOnly = "any";
    // The largest share of random input sequences that may solve the level.
    double randomShare = 1.0;
    std::array<int, 2> walls{2, 5};
    // Catalogue ids of the pieces beside walls the band may draw (C corner, P pipe, O portal
    // pair, J jumper, M extra move, E triangle), and how many.
    std::string pieces = "CP";
    std::array<int, 2> extraPieces{0, 1};
};

struct GeneratorTuning {
    int maxAttempts = 20000;
    // The band of every day's level.
    Band daily = Band::Medium;
    std::array<BandTuning, 3> bands{};

    static GeneratorTuning Load(const std::filesystem::path& assetDir);
    const BandTuning& Of(Band band) const { return bands[static_cast<std::size_t>(band)]; }
};

// One level made from a seed, with the proof that it may be shown.
struct GeneratedLevel {
    std::uint64_t seed = 0;
    Band band = Band::Easy;
    // Which of the seed's candidates passed (the ones before failed a check).
    int attempt = 0;
    GameLevel level;
    // Its unique shortest solution, as play tokens ("up,left,...").
    std::string solution;
    Solver::LevelFigures::Figures figures;

    // The level file: the four fields of a level and, under "generated", the seed, the band,
    // the solution and the figures.
    nlohmann::json ToJson() const;
};

// Makes levels from a seed and a band. Every candidate is proven with the checks of the shipped
// levels (solved within its budget and not within one less, a unique shortest solution, every
// piece needed, no alike halves, the strict reading of triangles agreeing with the game's) and
// rated by their figures, which must put it in the band asked for. A candidate that fails is
// never answered: the next one of the same seed is tried, so a seed always names one level.
class LevelGenerator {
public:
    explicit LevelGenerator(GeneratorTuning tuning) : tuning(std::move(tuning)) {}

    // None only when no candidate of the seed passed within the tuning's attempts.
    std::optional<GeneratedLevel> Generate(std::uint64_t seed, Band band) const;
    // One candidate; none when it fails a check (problem, when given, says which).
    std::optional<GeneratedLevel> Attempt(std::uint64_t seed, Band band, int attempt,
                                          std::string* problem = nullptr) const;
    // The band the figures put a level in, or none when they fit no band.
    std::optional<Band> Rate(const Solver::LevelFigures::Figures& figures) const;

    static std::optional<Band> ParseBand(std::string_view name);
    static std::string_view BandName(Band band);
    // The seed of a calendar day, "YYYY-MM-DD"; none for a date that is no date.
    static std::optional<std::uint64_t> DaySeed(std::string_view date);
    // The seed of a command line's "N"; none for anything but a whole number.
    static std::optional<std::uint64_t> ParseSeed(std::string_view text);

    // Hands the game a maker of generated levels (EndlessPlay) made of this generator, with the
    // band of the day's level. Throws when the tuning cannot be read.
    static void InstallInGame(const std::filesystem::path& assetDir);

private:
    GeneratorTuning tuning;
};

}  // namespace Zentrel::App
