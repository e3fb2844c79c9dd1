#include "RulesFixture.h"

#include <utility>

#include "engine/core/Time.h"
#include "game/rules/Diamond.h"
#include "game/rules/ExtraMove.h"
#include "game/rules/Jumper.h"
#include "game/rules/Portal.h"
#include "game/rules/Triangle.h"
#include "game/rules/WallInteractable.h"
#include "game/rules/WallInteractableTrigger.h"
#include "game/state/PlayerOptions.h"

using Engine::Vec2;

namespace Zentrel::Testing {

TEST_F(RulesTest, SlidesStopAtEdgesWallsCornersAndPassPipes) {
    struct Case {
        const char* name;
        Cells cells;
        Vec2 direction;
        Vec2 expected;  // where the left character from (1, 3) ends
    };
    const Case cases[] = {
        {"edge", {}, Vec2::Right(), CellCentre(6, 3)},
        {"wall two cells right", {{{3, 3}, "W0"}}, Vec2::Right(), CellCentre(2, 3)},
        {"corner opening toward it", {{{3, 3}, "C0"}}, Vec2::Right(), CellCentre(3, 3)},
        {"corner turned away", {{{3, 3}, "C2"}}, Vec2::Right(), CellCentre(2, 3)},
        {"pipe along the slide", {{{3, 3}, "P0"}}, Vec2::Right(), CellCentre(6, 3)},
        {"pipe across the slide", {{{1, 5}, "P0"}}, Vec2::Up(), CellCentre(1, 4)},
        {"portal on the path", {{{4, 3}, "O1"}, {{4, 6}, "O0"}}, Vec2::Right(), CellCentre(6, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Start(c.cells, CellCentre(1, 3), CellCentre(10, 3));
        Turn(c.direction);
        EXPECT_EQ(Left().Position2D(), c.expected);
        TearDown();
    }
}

TEST_F(RulesTest, CornerHoldsTheCharacterAndLetsItOutThroughTheOtherOpening) {
    // Opening left and down: entered from the left, left again downward.
    Start({{{3, 3}, "C0"}}, CellCentre(1, 3), CellCentre(10, 3));
    Turn(Vec2::Right());
    EXPECT_EQ(Left().Position2D(), CellCentre(3, 3));
    Turn(Vec2::Up());  // closed side: no movement
    EXPECT_EQ(Left().Position2D(), CellCentre(3, 3));
    Turn(Vec2::Down());
    EXPECT_EQ(Left().Position2D(), CellCentre(3, 1));
    EXPECT_EQ(Mover().move, 2);
}

TEST_F(RulesTest, ZeroLengthSlideStillMovesUntilTheNextFixedStepAndCosts) {
    Start({}, CellCentre(6, 3), CellCentre(14, 3));
    InputManager::OnMove.Invoke(Vec2::Right());
    EXPECT_TRUE(Left().moving);
    EXPECT_TRUE(Right().moving);
    Engine::Runtime::Get().Step(Engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(Left().moving);
    EXPECT_EQ(Mover().move, 4);
}

TEST_F(RulesTest, BothHalvesMoveAtOnceAndReversedMirrorsTheRight) {
    Start({}, CellCentre(3, 3), CellCentre(11, 3), 5, true);
    Turn(Vec2::Up());
    EXPECT_EQ(Left().Position2D(), CellCentre(3, 6));
    EXPECT_EQ(Right().Position2D(), CellCentre(11, 1));
}

TEST_F(RulesTest, BudgetRefusesTurnsAtZeroAndDropsInputDuringASlide) {
    Start({}, CellCentre(1, 3), CellCentre(9, 3), 1);
    InputManager::OnMove.Invoke(Vec2::Right());
    Step();
    InputManager::OnMove.Invoke(Vec2::Up());  // dropped: still sliding
    Settle();
    EXPECT_EQ(Left().Position2D(), CellCentre(6, 3));
    EXPECT_EQ(Mover().move, 0);
    Turn(Vec2::Left());
    EXPECT_EQ(Left().Position2D(), CellCentre(6, 3));
}

TEST_F(RulesTest, PickupsOnThePathAreTakenInOrderAndTheExtraMoveGivesOneBack) {
    Start({{{2, 3}, "M0"}, {{4, 3}, "D0"}, {{12, 3}, "D0"}}, CellCentre(1, 3), CellCentre(9, 5), 1);
    const ExtraMove* extra = PieceAt<ExtraMove>(2, 3);
    const Diamond* diamond = PieceAt<Diamond>(4, 3);
    ASSERT_TRUE(extra && diamond);
    // What each physics step took: a slide that takes everything at its start or its end puts
    // both pickups in one step.
    std::vector<std::string> order;
    bool extraSeen = false, diamondSeen = false;
    InputManager::OnMove.Invoke(Vec2::Right());
    for (int i = 0; i < 200 && Left().moving; ++i) {
        Engine::Runtime::Get().Step(Engine::Time::kFixedDeltaTime);
        std::string taken;
        if (extra->interactedOnce && !std::exchange(extraSeen, true)) taken += "extra move;";
        if (diamond->interactedOnce && !std::exchange(diamondSeen, true)) taken += "diamond;";
        if (!taken.empty()) order.push_back(taken);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"extra move;", "diamond;"}));
    Settle();
    EXPECT_EQ(LevelManager::collectedDiamonds, 1);
    EXPECT_EQ(Mover().move, 1);  // spent one, got one back
    Turn(Vec2::Down());
    EXPECT_EQ(Mover().move, 0);
}

TEST_F(RulesTest, TriggerOpensItsHalfsLocksAndUndoClosesThem) {
    Start({{{2, 3}, "T0"}, {{5, 3}, "L0"}, {{5, 4}, "L0"}, {{12, 3}, "L0"}}, CellCentre(1, 3),
          CellCentre(9, 3));
    Turn(Vec2::Right());
    EXPECT_EQ(Left().Position2D(), CellCentre(4, 3));  // stopped by the lock before it opened
    EXPECT_EQ(GridSystem::GetEntity(CellCentre(5, 3)), nullptr);
    EXPECT_EQ(Right().Position2D(), CellCentre(11, 3));  // the right half's lock stays shut
    Turn(Vec2::Right());
    EXPECT_EQ(Left().Position2D(), CellCentre(6, 3));
    Director::instance->MakeUndo();
    Director::instance->MakeUndo();
    Step(2);
    EXPECT_NE(GridSystem::GetEntity(CellCentre(5, 3)), nullptr);
    EXPECT_FALSE(PieceAt<WallInteractableTrigger>(2, 3)->interactedOnce);
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 3));
    EXPECT_EQ(Mover().move, 5);
}

TEST_F(RulesTest, PortalsPairWithinAHalfIncludingTheBorderAtZero) {
    // A portal of column 7 facing right stands at x = 0: it belongs to the right half.
    Start({{{7, 3}, "O0"}, {{10, 5}, "O1"}, {{3, 3}, "O0"}, {{2, 5}, "O2"}}, CellCentre(1, 1),
          CellCentre(10, 2));
    auto* border = PieceAt<Portal>(7, 3);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->side, 1);
    EXPECT_EQ(border->otherPortal.Get(), PieceAt<Portal>(10, 5));
    EXPECT_EQ(PieceAt<Portal>(3, 3)->otherPortal.Get(), PieceAt<Portal>(2, 5));
    // Up into (10, 5): over to the border portal, whose way out is blocked by the cropped middle,
    // so a zero-length slide there sends it straight back, and on up out of (10, 5).
    Turn(Vec2::Up());
    EXPECT_EQ(Right().Position2D(), CellCentre(10, 6));
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 6));
}

TEST_F(RulesTest, JumperLaunchesAfterItsChargeAndNotAgainWhenBlocked) {
    // A jumper facing left in (5, 3) with a wall behind it at (6, 3).
    Start({{{5, 3}, "J2"}, {{6, 3}, "W0"}}, CellCentre(1, 3), CellCentre(9, 3));
    InputManager::OnMove.Invoke(Vec2::Right());
    Engine::Runtime::Get().StepUntil([this] { return Left().Position2D() == CellCentre(5, 3); },
                                     kFrame, 2.0f);
    EXPECT_TRUE(Left().moving);  // charging
    Settle();
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 3));
    // A slide up ends on a jumper in (1, 6) facing right into a wall: the launch goes nowhere,
    // the jumper does not fire again, and the next turn is accepted.
    Start({{{1, 6}, "J0"}, {{2, 6}, "W0"}}, CellCentre(1, 3), CellCentre(9, 3));
    Turn(Vec2::Up());
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 6));
    EXPECT_FALSE(Left().moving);
    Turn(Vec2::Down());
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 1));
    EXPECT_EQ(Mover().move, 3);
}

TEST_F(RulesTest, TrianglesStepEveryTurnUndoAndReset) {
    Start({{{3, 4}, "E0"}}, CellCentre(6, 1), CellCentre(14, 1));
    Triangle* t = PieceAt<Triangle>(3, 4);
    ASSERT_NE(t, nullptr);
    Turn(Vec2::Right());  // neither character moves; the triangle still steps
    EXPECT_EQ(t->Position2D(), CellCentre(3, 3));
    EXPECT_EQ(t->Up(), Vec2::Down());
    EXPECT_EQ(GridSystem::GetEntity(CellCentre(3, 3)), t);
    Turn(Vec2::Right());
    EXPECT_EQ(t->Position2D(), CellCentre(3, 4));
    Turn(Vec2::Right());
    Director::instance->MakeUndo();
    EXPECT_EQ(t->Position2D(), CellCentre(3, 4));
    EXPECT_EQ(t->Up(), Vec2::Up());
    Turn(Vec2::Right());
    Director::instance->ReplayLevel();
    EXPECT_EQ(t->Position2D(), CellCentre(3, 4));
    EXPECT_EQ(Mover().move, 5);
}

TEST_F(RulesTest, ATriangleKillsDuringASlideAndBlocksTurnsUntilUndo) {
    // Pointing left, it shuttles between (4, 3) and (5, 3): both lie on the path.
    Start({{{4, 3}, "E1"}}, CellCentre(1, 3), CellCentre(9, 5));
    Turn(Vec2::Right());
    EXPECT_FALSE(Left().IsAlive());
    // Killed mid-slide: it stops where it died and no longer counts as moving, yet the attempt
    // is over until undo.
    EXPECT_FALSE(Left().moving);
    EXPECT_LT(Left().Position2D().x, CellCentre(6, 3).x);
    const int movesLeft = Mover().move;
    Turn(Vec2::Up());
    EXPECT_EQ(Mover().move, movesLeft);
    Director::instance->MakeUndo();
    EXPECT_TRUE(Left().IsAlive());
    EXPECT_FALSE(Left().moving);
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 3));
    Turn(Vec2::Up());
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 6));
}

TEST_F(RulesTest, OnceBothDiamondsAreTakenATriangleNoLongerKills) {
    // Both diamonds lie at the start of the slides; the left one then runs through a triangle.
    Start({{{2, 3}, "D0"}, {{4, 3}, "E1"}, {{10, 3}, "D0"}}, CellCentre(1, 3), CellCentre(9, 3));
    InputManager::OnMove.Invoke(Vec2::Right());
    Engine::Runtime::Get().StepUntil([this] { return !Left().moving; }, kFrame, 2.0f);
    Step(2);
    EXPECT_EQ(LevelManager::collectedDiamonds, 2);
    EXPECT_TRUE(Left().IsAlive());
    EXPECT_EQ(Left().Position2D(), CellCentre(6, 3));
}

TEST_F(RulesTest, UndoingTheTurnThatTookADiamondGivesItBack) {
    // Right takes only the left diamond, up only the right one.
    Start({{{3, 3}, "D0"}, {{9, 6}, "D0"}}, CellCentre(1, 3), CellCentre(9, 1));
    Turn(Vec2::Right());
    EXPECT_EQ(LevelManager::collectedDiamonds, 1);
    Director::instance->MakeUndo();
    Step(2);
    EXPECT_EQ(LevelManager::collectedDiamonds, 0);
    EXPECT_FALSE(PieceAt<Diamond>(3, 3)->interactedOnce);
    Turn(Vec2::Up());
    EXPECT_EQ(LevelManager::collectedDiamonds, 1);
    EXPECT_FALSE(LevelAnimation::isLevelLoading) << "one diamond solved the level";
}

TEST_F(RulesTest, UndoDuringARunningTurnRestoresTheStateBeforeIt) {
    Start({{{3, 3}, "D0"}}, CellCentre(1, 3), CellCentre(9, 3));
    InputManager::OnMove.Invoke(Vec2::Right());
    Step(4);
    Director::instance->MakeUndo();
    Settle();
    EXPECT_EQ(Left().Position2D(), CellCentre(1, 3));
    EXPECT_FALSE(Left().moving);
    EXPECT_EQ(Mover().move, 5);
    EXPECT_EQ(LevelManager::collectedDiamonds, 0);
    EXPECT_FALSE(PieceAt<Diamond>(3, 3)->interactedOnce);
}

}  // namespace Zentrel::Testing

namespace Zentrel::Testing {

TEST_F(RulesTest, TurnsAreRefusedWhileALevelCascadeRuns) {
    Start({}, CellCentre(1, 3), CellCentre(9, 3));
    Opening::Init(nullptr);
    InputManager::OnMove.Invoke(Engine::Vec2::Right());
    Step();
    EXPECT_FALSE(Left().moving);
    EXPECT_EQ(Mover().move, 5);
    Engine::Runtime::Get().StepUntil([] { return !LevelAnimation::isLevelLoading; }, kFrame, 5.0f);
    Turn(Engine::Vec2::Right());
    EXPECT_EQ(Mover().move, 4);
}

}  // namespace Zentrel::Testing

namespace Zentrel::Testing {

// Reduced motion hides the squash (the sprite is drawn unscaled) but keeps it on the object, step
// for step, so that what the slide touches (the collider follows the scale) and when it stops are
// the same.
TEST_F(RulesTest, ReducedMotionDrawsNoSquashAndKeepsItsTiming) {
    std::vector<Engine::Vec3> scales[2];
    bool drawnSquashed = false, drawnUnsquashed = true;
    for (int reduced = 0; reduced < 2; ++reduced) {
        SetUp();
        PlayerOptions::Override(std::nullopt, reduced == 1, std::nullopt);
        Start({}, CellCentre(1, 3), CellCentre(9, 3));
        InputManager::OnMove.Invoke(Vec2::Right());
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            // One value per fixed step: the frames may fall differently on the steps.
            const Engine::Vec3 s = Left().transform().localScale();
            if (scales[reduced].empty() || !(scales[reduced].back() == s))
                scales[reduced].push_back(s);
            for (auto& r : Left().spriteRenderers) {
                if (!r) continue;
                const bool square = r->unscaled || s.x == s.y;
                if (reduced)
                    drawnUnsquashed = drawnUnsquashed && square;
                else
                    drawnSquashed = drawnSquashed || !square;
            }
        }
        PlayerOptions::Reset();
    }
    EXPECT_TRUE(drawnSquashed);
    EXPECT_TRUE(drawnUnsquashed);
    ASSERT_EQ(scales[0].size(), scales[1].size());
    for (size_t i = 0; i < scales[0].size(); ++i) EXPECT_EQ(scales[0][i], scales[1][i]) << i;
}

}  // namespace Zentrel::Testing

namespace Zentrel::Testing {

// The characters differ by shape as well as by colour, for players who cannot tell the tints.
TEST_F(RulesTest, TheTwoCharactersDifferInShape) {
    Start({}, CellCentre(1, 3), CellCentre(9, 3));
    ASSERT_FALSE(Left().spriteRenderers.empty());
    ASSERT_FALSE(Right().spriteRenderers.empty());
    EXPECT_EQ(Left().spriteRenderers[0]->sprite, "character");
    EXPECT_EQ(Right().spriteRenderers[0]->sprite, "character_round");
}

}  // namespace Zentrel::Testing
