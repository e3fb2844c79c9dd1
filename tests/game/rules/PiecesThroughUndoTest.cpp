#include "RulesFixture.h"

#include "engine/core/GameObject.h"
#include "game/board/GridSystem.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/ExtraMove.h"
#include "game/rules/Jumper.h"
#include "game/rules/Triangle.h"
#include "game/services/SaveManager.h"

// Faults a player met: a pickup that undo left out of its cell, a jumper drawn without its
// sprites that froze every later turn, a triangle's path left on an empty board, and a level that
// never ended because a dead character still counted as sliding.
namespace Zentrel::Testing {

namespace {

bool InItsCell(const GridEntity& e) {
    return GridSystem::GetCellData(e) != nullptr;
}

}  // namespace

TEST_F(RulesTest, UndoGivesAPickupItsCellBackWhereATriangleStepsBackIn) {
    // The triangle shuttles between (3, 4) and (3, 3), where the extra move lies; a wall at
    // (6, 2) stops the left character in row 3.
    Start({{{3, 4}, "E0"}, {{3, 3}, "M0"}, {{6, 2}, "W0"}}, CellCentre(6, 4), CellCentre(10, 1));
    auto* extra = PieceAt<ExtraMove>(3, 3);
    ASSERT_NE(extra, nullptr);
    Turn(Engine::Vec2::Down());  // to (6, 3); the triangle steps onto the pickup's cell
    Turn(Engine::Vec2::Left());  // back along row 3 as the triangle leaves: the pickup is taken
    ASSERT_TRUE(Left().IsAlive());
    EXPECT_FALSE(InItsCell(*extra));
    Director::instance->MakeUndo();  // the triangle steps back onto the pickup's cell
    EXPECT_TRUE(InItsCell(*extra));
    const int before = Mover().move;
    Turn(Engine::Vec2::Left());  // the replayed turn takes it again
    EXPECT_EQ(Mover().move, before - 1 + 1);
}

TEST_F(RulesTest, UndoGivesAPickupItsCellBackFromAStaleTriangleRegistration) {
    // The pickup lies in the triangle's second cell (3, 3): the triangle can only take that cell
    // once the pickup is gone, and keeps it on the board's books after a plain undo of its step.
    Start({{{3, 4}, "E0"}, {{3, 3}, "M0"}}, CellCentre(6, 3), CellCentre(9, 1));
    auto* extra = PieceAt<ExtraMove>(3, 3);
    auto* triangle = PieceAt<Triangle>(3, 4);
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(triangle, nullptr);
    Turn(Engine::Vec2::Right());  // nobody moves far; the triangle stands on the pickup's cell
    Turn(Engine::Vec2::Left());   // the left character takes the pickup as the triangle leaves
    ASSERT_TRUE(Left().IsAlive());
    Turn(Engine::Vec2::Up());  // the triangle comes back to the now empty cell and takes it
    Director::instance->MakeUndo();
    Director::instance->MakeUndo();  // the pickup comes back
    EXPECT_TRUE(InItsCell(*extra));
    EXPECT_EQ(triangle->Position2D(), CellCentre(3, 3));
    // Restart: everything home, each in its own cell.
    Director::instance->ReplayLevel();
    EXPECT_TRUE(InItsCell(*extra));
    EXPECT_TRUE(InItsCell(*triangle));
}

TEST_F(RulesTest, AJumperDrawnWithoutItsSpritesStillLaunchesAndTurnsGoOn) {
    // A jumper facing up at (4, 3), where a wall at (5, 3) ends the slide.
    Start({{{4, 3}, "J1"}, {{5, 3}, "W0"}}, CellCentre(1, 3), CellCentre(9, 1));
    auto* jumper = PieceAt<Jumper>(4, 3);
    ASSERT_NE(jumper, nullptr);
    jumper->spriteRenderers.clear();  // a damaged catalogue row
    Turn(Engine::Vec2::Right());
    EXPECT_FALSE(Left().moving);
    EXPECT_EQ(Left().Position2D(), CellCentre(4, 6));
    const int before = Mover().move;
    Turn(Engine::Vec2::Up());
    EXPECT_EQ(Mover().move, before - 1);
}

TEST_F(RulesTest, ATrianglesPathLeavesWithItInTheClosingCascade) {
    Start({{{3, 4}, "E0"}}, CellCentre(1, 3), CellCentre(9, 1));
    auto* triangle = PieceAt<Triangle>(3, 4);
    ASSERT_NE(triangle, nullptr);
    ASSERT_TRUE(triangle->connectedEnemyLine);
    Engine::Transform& line = triangle->connectedEnemyLine->transform();
    EXPECT_EQ(line.localScale().x, 1.0f);  // shown with its triangle after the opening
    LevelAnimation::CloseLevel(nullptr);
    ASSERT_TRUE(Engine::Runtime::Get().StepUntil([] { return !LevelAnimation::isLevelLoading; },
                                                 kFrame, 10.0f));
    EXPECT_EQ(line.localScale().x, 0.0f);
    EXPECT_EQ(triangle->transform().localScale().x, 0.0f);
}

TEST_F(RulesTest, ALevelSolvedAfterTheOtherCharacterDiedMidSlideMovesOn) {
    // The left character runs into the triangle's cell (3, 6) and dies mid-slide; the right one
    // takes the second diamond in that same turn.
    Start({{{3, 6}, "E1"}, {{12, 6}, "D0"}, {{1, 4}, "D0"}}, CellCentre(1, 1), CellCentre(9, 6));
    Turn(Engine::Vec2::Up());  // the left character takes its diamond at (1, 4)
    ASSERT_EQ(LevelManager::collectedDiamonds, 1);
    InputManager::OnMove.Invoke(Engine::Vec2::Right());
    ASSERT_TRUE(
        Engine::Runtime::Get().StepUntil([this] { return !Left().IsAlive(); }, kFrame, 2.0f));
    EXPECT_FALSE(Left().moving);
    // The level change waits for the slides, then closes and opens the next level.
    ASSERT_TRUE(Engine::Runtime::Get().StepUntil(
        [] { return LevelManager::collectedDiamonds == 0 && !LevelAnimation::isLevelLoading; },
        kFrame, 10.0f));
}

TEST_F(RulesTest, ATriangleStaysExactlyOnItsCellsThroughManyStepsAndUndos) {
    // Pointing left: it shuttles between (3, 4) and (4, 4). Each step and undo is relative, so
    // float error would build up without the snap back onto the cell.
    Start({{{3, 4}, "E1"}}, CellCentre(1, 1), CellCentre(9, 1), 200);
    auto* triangle = PieceAt<Triangle>(3, 4);
    ASSERT_NE(triangle, nullptr);
    for (int i = 0; i < 40; ++i) {
        Turn(i % 2 ? Engine::Vec2::Up() : Engine::Vec2::Down());
        Director::instance->MakeUndo();
        Turn(Engine::Vec2::Left());
    }
    const Engine::Vec2 p = triangle->Position2D();
    const Engine::Vec2 home = CellCentre(3, 4);
    EXPECT_EQ(p.x, home.x);  // exactly, not nearly
    EXPECT_EQ(p.y, home.y);
    const float angle = triangle->transform().localEulerAngles().z;
    EXPECT_TRUE(angle == 90.0f || angle == 270.0f) << angle;
}

}  // namespace Zentrel::Testing
