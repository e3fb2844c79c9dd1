#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "game/flow/GameContent.h"
#include "game/presentation/RecordLine.h"
#include "game/services/LevelRecords.h"
#include "game/services/RecordKeeper.h"
#include "headless/HeadlessGame.h"

namespace Zentrel {

namespace {

// Level 1 is solved in one move, right, its shortest solution.
class LevelRecordsPlayTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-recordsplay"); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void Start() {
        game.reset();
        game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, 1);
    }
    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
};

}  // namespace

// An earlier solve in two moves, then one in the fewest: the star shows for the second only, and
// the day of the first solve stays the day it was.
TEST_F(LevelRecordsPlayTest, TheFewestMovesEarnTheStarAndTheFirstSolveKeepsItsDay) {
    std::ofstream(dir / LevelRecords::kFileName)
        << R"({"Levels":[{"Level":1,"Solved":true,"FewestMoves":2,"Attempts":3,"HintsUsed":0,)"
           R"("Seconds":9.0,"FirstSolved":"2026-12-24","BestSolution":"left,right"}]})";
    Start();
    ASSERT_TRUE(RecordKeeper::instance);
    EXPECT_FALSE(RecordKeeper::instance->SolvedInFewest(1));
    game->Move('R');
    ASSERT_TRUE(game->Settle());
    ASSERT_EQ(game->solvedCount(), 1);
    const LevelRecord* r = LevelRecords::Find(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fewestMoves, 1);
    EXPECT_EQ(r->bestSolution, "right");
    EXPECT_EQ(r->firstSolved, "2026-12-24") << "a later solve is not the first";
    EXPECT_TRUE(RecordKeeper::instance->SolvedInFewest(1)) << "one move is the shortest";
    EXPECT_EQ(RecordLine::Describe(r, true, 0).rfind("\u2605 Best 1", 0), 0u);
}

}  // namespace Zentrel
