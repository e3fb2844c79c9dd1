#include <gtest/gtest.h>

#include <string>

#include "app/LevelMeasures.h"
#include "app/SolveCommand.h"

namespace Zentrel::App {
namespace {

// A level of 16 x 8 tokens: every cell empty but those given, as (column, row from the bottom,
// token).
GameLevel Level(std::initializer_list<std::tuple<int, int, const char*>> pieces, int moveCount,
                Engine::Vec2 left, Engine::Vec2 right) {
    std::string cells[8][16];
    for (auto& row : cells)
        for (auto& cell : row) cell = "A0";
    for (const auto& [x, y, token] : pieces) cells[y][x] = token;
    GameLevel level;
    for (int y = 7; y >= 0; --y) {
        for (int x = 0; x < 16; ++x) level.entityData += cells[y][x] + ",";
        if (y) level.entityData += "\n";
    }
    level.moveCount = moveCount;
    level.characterPositions = {left, right};
    return level;
}

Solver::LevelModel Model(const GameLevel& level) {
    std::string error;
    auto model = SolveCommand::Model(level, error);
    EXPECT_TRUE(model) << error;
    return *model;
}

// Both characters in row 4, each with its diamond to the right: one slide right solves it.
TEST(LevelMeasuresTest, OneSlideLevel) {
    const GameLevel level = Level({{5, 4, "D0"}, {13, 4, "D0"}}, 1, {-6.5f, 0.5f}, {1.5f, 0.5f});
    const auto report = Solver::LevelSolver::Analyse(Model(level));
    EXPECT_TRUE(LevelMeasures::UnneededPieces(level, report).empty());
}

// The left wall stops the slide on the diamond's column below the diamond, so it is needed; the
// right wall stands where no slide goes.
TEST(LevelMeasuresTest, UnneededPiecesAreNamed) {
    const GameLevel level = Level({{4, 6, "D0"}, {5, 4, "W0"}, {13, 4, "D0"}, {10, 1, "W0"}}, 2,
                                  {-6.5f, 0.5f}, {1.5f, 0.5f});
    const auto report = Solver::LevelSolver::Analyse(Model(level));
    ASSERT_TRUE(report.Solvable());
    const auto unneeded = LevelMeasures::UnneededPieces(level, report);
    ASSERT_EQ(unneeded.size(), 1u);
    EXPECT_EQ(unneeded[0], "wall at column 10, row 1");
}

TEST(LevelMeasuresTest, MirroredWallsMakeAlikeHalves) {
    const GameLevel mirrored = Level(
        {{2, 2, "W0"}, {4, 5, "W0"}, {5, 4, "D0"}, {13, 2, "W0"}, {11, 5, "W0"}, {13, 4, "D0"}}, 2,
        {-6.5f, 0.5f}, {1.5f, 0.5f});
    EXPECT_TRUE(LevelMeasures::AlikeHalves(Model(mirrored)));
    const GameLevel different = Level(
        {{2, 2, "W0"}, {4, 5, "W0"}, {5, 4, "D0"}, {13, 2, "W0"}, {10, 6, "W0"}, {13, 4, "D0"}}, 2,
        {-6.5f, 0.5f}, {1.5f, 0.5f});
    EXPECT_FALSE(LevelMeasures::AlikeHalves(Model(different)));
}

}  // namespace
}  // namespace Zentrel::App
