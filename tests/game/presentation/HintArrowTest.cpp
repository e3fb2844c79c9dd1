#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "game/flow/GameContent.h"
#include "game/rules/RulesFixture.h"
#include "game/services/HintService.h"
#include "headless/HeadlessGame.h"

namespace Zentrel {

namespace {

// The left character is held between two walls: the hint's first move, the right one's slide to
// its diamond, leaves it where it is (its own diamond is above it, for the second move). The arrow
// is beside the right character and points the way it goes, which in a reversed level is against
// the input.
TEST(HintArrow, StandsBesideTheCharacterThatMovesAndPointsItsWay) {
    const std::filesystem::path dir = Testing::MakeTestFolder("zentrel-hintarrow");
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "not reversed");
        GameLevel level;
        level.characterPositions = {Testing::CellCentre(2, 3), Testing::CellCentre(10, 3)};
        level.entityData =
            Testing::LevelText({{{1, 3}, "W0"}, {{3, 3}, "W0"}, {{13, 3}, "D0"}, {{2, 5}, "D0"}});
        level.moveCount = 2;
        level.reversed = reversed;
        {
            App::HeadlessGame game(GameContent::Shipped(), dir, level);
            game.Hint();
            ASSERT_TRUE(HintService::instance);
            const HintService& hint = *HintService::instance;
            ASSERT_TRUE(hint.direction().has_value());
            EXPECT_EQ(*hint.direction(),
                      reversed ? Solver::Direction::Left : Solver::Direction::Right);
            EXPECT_EQ(hint.movingCharacter(), 1);
            EXPECT_EQ(hint.movingDirection(), Engine::Vec2(1, 0)) << "the way the right one slides";
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

}  // namespace Zentrel
