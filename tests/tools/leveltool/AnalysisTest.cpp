#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../../../tools/leveltool/Analysis.h"
#include "../../../tools/leveltool/Design.h"

namespace LevelTool {
namespace {

Design Drawn(const std::string& block) {
    std::istringstream in(block);
    const DesignFile file = DesignFile::Parse(in, "test");
    EXPECT_EQ(file.designs.size(), 1u);
    return file.designs.at(0);
}

bool Mentions(const Report& report, const std::string& words) {
    for (const std::string& p : report.problems) {
        if (p.find(words) != std::string::npos) return true;
    }
    return false;
}

// One slide right takes both diamonds; the three other first moves use up the only heart.
TEST(AnalysisTest, OneSlideLevelHasItsPositionsAndDeadEnds) {
    const Report report =
        Analysis::Analyse(Drawn("level 30\n"
                                "........ ........\n"
                                "........ ........\n"
                                "........ ........\n"
                                ".@...*.. .@...*..\n"
                                "........ ........\n"
                                "........ ........\n"
                                "........ ........\n"
                                "........ ........\n"));
    EXPECT_EQ(report.budget, 1);
    EXPECT_EQ(report.shortest, 1);
    EXPECT_EQ(report.count, 1u);
    ASSERT_EQ(report.words.size(), 1u);
    EXPECT_EQ(report.words[0], "r");
    EXPECT_EQ(report.figures.positions, 4);
    EXPECT_EQ(report.figures.deadEnds, 3);
    // After the first levels random play must solve a level less than once in 200 tries.
    EXPECT_TRUE(Mentions(report, "random play"));
    EXPECT_TRUE(report.unneeded.empty());
}

// Neither wall stops anything that the edge or the diamond's row would not: both are named.
TEST(AnalysisTest, PiecesThatChangeNothingAreNamed) {
    const Report report =
        Analysis::Analyse(Drawn("level 5\n"
                                "........ ........\n"
                                "........ ........\n"
                                "........ ......#.\n"
                                "........ ........\n"
                                ".@..*.#. .@..*...\n"
                                "........ ........\n"
                                "........ ........\n"
                                "........ ........\n"));
    ASSERT_EQ(report.unneeded.size(), 2u);
    EXPECT_EQ(report.unneeded[0], "wall at column 6, row 3");
    EXPECT_EQ(report.unneeded[1], "wall at column 14, row 5");
    EXPECT_TRUE(Mentions(report, "not needed: wall at column 6, row 3, wall at column 14"));
}

// An extra move that the shortest solution does not take leaves the budget loose.
TEST(AnalysisTest, AnExtraMoveLeftAsideMakesTheBudgetLoose) {
    const Report report =
        Analysis::Analyse(Drawn("level 5\n"
                                "........ ........\n"
                                "...+.... ........\n"
                                "........ ........\n"
                                "........ ........\n"
                                ".@..*... .@..*...\n"
                                "........ ........\n"
                                "........ ........\n"
                                "........ ........\n"));
    EXPECT_EQ(report.extras, 1);
    EXPECT_TRUE(Mentions(report, "the budget is loose"));
    EXPECT_TRUE(Mentions(report, "not needed: extra move"));
}

// Walls mirrored from one half to the other make alike halves, and such halves share their
// shape, which is how two levels with a half in common are found.
TEST(AnalysisTest, AlikeHalvesAreSeen) {
    const Design mirrored = Drawn(
        "level 40\n"
        "........ ........\n"
        ".#...... ......#.\n"
        "........ ........\n"
        "...@.*.. ..*.@...\n"
        "....#... ...#....\n"
        "........ ........\n"
        "........ ........\n"
        "........ ........\n");
    EXPECT_TRUE(Analysis::Quick(mirrored).alikeHalves);
    Design moved = mirrored;
    moved.At(14, 6) = {};
    moved.At(10, 1) = {'W', 0};
    EXPECT_FALSE(Analysis::Quick(moved).alikeHalves);
    const Report report = Analysis::Quick(mirrored);
    EXPECT_EQ(report.halfShapes[0], report.halfShapes[1]);
}

}  // namespace
}  // namespace LevelTool
