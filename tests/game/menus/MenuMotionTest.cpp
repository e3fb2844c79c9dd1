#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "game/menus/MenuMotion.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

namespace {

class MenuMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::TweenManager::Get().Clear();
        MenuMotion::Reset();
    }
    void TearDown() override {
        Engine::TweenManager::Get().Clear();
        MenuMotion::Reset();
    }
};

}  // namespace

// Two animations that overlap: the first to end leaves the menu moving until the other ends, in
// either order, and ending a move twice (or through a copy) takes nothing from the other.
TEST_F(MenuMotionTest, OverlappingMovesHoldUntilTheLastEnds) {
    for (bool firstEndsFirst : {true, false}) {
        const MenuMotion::Move first = MenuMotion::Begin();
        const MenuMotion::Move second = MenuMotion::Begin();
        const MenuMotion::Move copy = firstEndsFirst ? first : second;
        EXPECT_TRUE(UIManager::isMenuMoving);
        (firstEndsFirst ? first : second).End();
        copy.End();
        EXPECT_TRUE(UIManager::isMenuMoving) << firstEndsFirst;
        (firstEndsFirst ? second : first).End();
        EXPECT_FALSE(UIManager::isMenuMoving) << firstEndsFirst;
    }
}

// A move that a tween's callback was to end, on a tween killed before it completes, ends when the
// tween is dropped rather than holding the menu still for good; one that completes ends on time.
TEST_F(MenuMotionTest, AMoveEndsWithItsTweenWhetherItCompletesOrIsKilled) {
    Engine::TweenManager& tweens = Engine::TweenManager::Get();
    const MenuMotion::Move move = MenuMotion::Begin();
    Engine::TweenPtr call = tweens.DelayedCall(1.0f, [move] { move.End(); });
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(MenuMotion::Running());
    tweens.Update(0.6f, 0.6f);
    EXPECT_FALSE(MenuMotion::Running());  // though the tween and this test still hold copies
    EXPECT_FALSE(move.Held());

    tweens.DelayedCall(1.0f, [move = MenuMotion::Begin()] { move.End(); });
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(MenuMotion::Running());
    tweens.KillAll();
    EXPECT_FALSE(MenuMotion::Running());
}

// A fresh UI starts still; a move begun before it cannot end one begun after.
TEST_F(MenuMotionTest, ResetEndsEveryMoveAndOldMovesEndNothingAfterIt) {
    const MenuMotion::Move old = MenuMotion::Begin();
    MenuMotion::Reset();
    EXPECT_FALSE(UIManager::isMenuMoving);
    EXPECT_FALSE(old.Held());
    const MenuMotion::Move fresh = MenuMotion::Begin();
    old.End();
    EXPECT_TRUE(UIManager::isMenuMoving);
    fresh.End();
    EXPECT_FALSE(UIManager::isMenuMoving);
}

}  // namespace Zentrel
