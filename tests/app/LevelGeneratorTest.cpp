/*
 * Tests level generation from the bottom up: the random sequence, the reading of seeds, bands and
 * days, whole generated levels, and the rating of figures. Repeatability is the common thread,
 * since one seed must lead to the same draws and the same level. A generated level is not taken at
 * its word: it is solved and measured again here, and the fresh figures are rated anew. The bands
 * depend on tuning loaded from the default asset folder, so a change there can move the expected
 * results.
 */
#include "app/LevelGenerator.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/LevelMeasures.h"
#include "app/SeedSequence.h"
#include "app/SolveCommand.h"
#include "game/flow/GameContent.h"
#include "solver/LevelSolver.h"

namespace Zentrel::App {
namespace {

TEST(SeedSequenceTest, IsSplitMix64OnEveryMachine) {
    // The published first outputs of SplitMix64 from seed 0.
    SeedSequence s(0);
    // SplitMix64 adds its constant before mixing, and mixing 0 gives 0, so from seed 0 a sequence
    // that mixed first would start with 0.
    EXPECT_EQ(s.Next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(s.Next(), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(s.Next(), 0x06c45d188009454fULL);
}

TEST(SeedSequenceTest, RangesAndShufflesStayInBoundsAndRepeat) {
    SeedSequence s(7);
    std::vector<int> seen(6, 0);
    for (int k = 0; k < 6000; ++k) {
        // Both ends are included, so six values can come up. The asserts stop the test before v +
        // 2, which maps -2..3 to 0..5, could index outside the vector.
        const int v = s.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        ++seen[static_cast<std::size_t>(v + 2)];
    }
    // 6000 draws over six values average 1000 each; 800 leaves room for chance, and the fixed seed
    // makes the counts repeat.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(SeedSequence(1).Below(1), 0u);
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    // Two sequences from one seed, because a shuffle draws from its sequence and a second one on
    // the same object would go on from there.
    SeedSequence x(99), y(99);
    x.Shuffle(a);
    y.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(std::is_sorted(a.begin(), a.end()));
    // Sorting must bring back 0..19, which shows that the shuffle neither lost nor doubled an
    // element.
    std::sort(a.begin(), a.end());
    std::vector<int> sorted(20);
    std::iota(sorted.begin(), sorted.end(), 0);
    EXPECT_EQ(a, sorted);
}

TEST(LevelGeneratorTest, ReadsSeedsBandsAndDays) {
    EXPECT_EQ(LevelGenerator::ParseSeed("0"), 0u);
    // The largest 64-bit value is still a seed; one more, in the list below, must be refused
    // rather than wrap to 0.
    EXPECT_EQ(LevelGenerator::ParseSeed("18446744073709551615"), 18446744073709551615ULL);
    for (const char* bad : {"", "-1", "+1", "1x", "18446744073709551616", " 1"})
        EXPECT_FALSE(LevelGenerator::ParseSeed(bad)) << bad;
    EXPECT_EQ(LevelGenerator::ParseBand("hard"), Band::Hard);
    EXPECT_FALSE(LevelGenerator::ParseBand("Hard"));
    // The date's digits are read as one number: 2027 * 10000 + 1 * 100 + 2 = 20270102.
    EXPECT_EQ(LevelGenerator::DaySeed("2027-01-02"), 20270102u);
    EXPECT_EQ(LevelGenerator::DaySeed("2028-02-29"), 20280229u);
    // 1900 was no leap year, being divisible by 100 but not by 400. "27-01-02xx" has the ten
    // characters of a proper date, so length alone does not decide.
    for (const char* bad : {"2027-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-04-31",
                            "2027-1-02", "27-01-02xx", "2027/01/02"})
        EXPECT_FALSE(LevelGenerator::DaySeed(bad)) << bad;
}

class GeneratedLevels : public ::testing::TestWithParam<Band> {
protected:
    LevelGenerator generator{GeneratorTuning::Load(GameContent::DefaultAssetDir())};
};

// Every level answered is proven by the shipped levels' checks and rated in its band; the same
// seed answers the same level, and every candidate before it failed.
TEST_P(GeneratedLevels, AreProvenRatedAndNamedByTheirSeed) {
    const Band band = GetParam();
    for (std::uint64_t seed : {3u, 4u}) {
        const auto made = generator.Generate(seed, band);
        ASSERT_TRUE(made) << seed;
        EXPECT_EQ(made->band, band);
        EXPECT_EQ(generator.Generate(seed, band)->ToJson(), made->ToJson());
        // Attempts count from 0, so an answer with attempt 3 means that 0, 1 and 2 gave nothing;
        // with attempt 0 there is nothing to check.
        for (int a = 0; a < made->attempt; ++a) EXPECT_FALSE(generator.Attempt(seed, band, a));

        std::string error;
        const auto model = SolveCommand::Model(made->level, error);
        ASSERT_TRUE(model) << error;
        const auto report = Solver::LevelSolver::Analyse(*model);
        EXPECT_EQ(report.shortestCount, 1u);
        // The solution uses up the whole budget: a MoveCount of 4 with one bit set in the mask
        // asks for exactly 5 moves.
        EXPECT_EQ(static_cast<int>(report.solution.size()),
                  model->MoveCount() + std::popcount(model->ExtraMoveMask()));
        EXPECT_TRUE(LevelMeasures::UnneededPieces(made->level, report).empty());
        EXPECT_FALSE(LevelMeasures::AlikeHalves(*model));
        const auto figures = Solver::LevelFigures::Measure(*model);
        EXPECT_TRUE(figures.StrictAgrees());
        EXPECT_EQ(generator.Rate(figures), band);
        // The file reads back as the same level.
        const auto back = GameLevel::FromJson(made->ToJson(), "generated", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->ToJson(), made->level.ToJson());
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, GeneratedLevels,
                         ::testing::Values(Band::Easy, Band::Medium, Band::Hard),
                         [](const auto& info) {
                             return std::string(LevelGenerator::BandName(info.param));
                         });

TEST(LevelGeneratorTest, BandsOfTheFiguresStayApart) {
    const LevelGenerator generator(GeneratorTuning::Load(GameContent::DefaultAssetDir()));
    // One set of figures is changed step by step, so each check builds on the values left by those
    // before it.
    Solver::LevelFigures::Figures f;
    f.count = 1;
    f.shortest = 4;
    f.randomShare = 0.001;
    EXPECT_EQ(generator.Rate(f), Band::Easy);
    f.counterIntuitive = 1;
    EXPECT_EQ(generator.Rate(f), Band::Medium);
    f.heartCountingOnly = true;
    EXPECT_FALSE(generator.Rate(f));
    f.heartCountingOnly = false;
    f.shortest = 6;
    f.counterIntuitive = 2;
    EXPECT_EQ(generator.Rate(f), Band::Hard);
    f.shortest = 5;
    EXPECT_FALSE(generator.Rate(f));
    // Back to a length that rates as hard, so that the refusal below comes from randomShare alone,
    // raised from 0.001 to 0.01.
    f.shortest = 7;
    EXPECT_EQ(generator.Rate(f), Band::Hard);
    f.randomShare = 0.01;
    EXPECT_FALSE(generator.Rate(f));
}

}  // namespace
}  // namespace Zentrel::App
