#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "game/utils/RunningCount.h"

namespace Zentrel {

namespace {

class RunningCountTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::TweenManager::Get().Clear(); }
    void TearDown() override { Engine::TweenManager::Get().Clear(); }
    RunningCount running;
};

}  // namespace

// Two runs that overlap: the first to end leaves the count running until the other ends, in
// either order, and ending a hold twice (or through a copy) takes nothing from the other.
TEST_F(RunningCountTest, OverlappingRunsHoldUntilTheLastEnds) {
    for (bool firstEndsFirst : {true, false}) {
        const RunningCount::Hold first = running.Begin();
        const RunningCount::Hold second = running.Begin();
        const RunningCount::Hold copy = firstEndsFirst ? first : second;
        EXPECT_TRUE(running);
        (firstEndsFirst ? first : second).End();
        copy.End();
        EXPECT_TRUE(running) << firstEndsFirst;
        (firstEndsFirst ? second : first).End();
        EXPECT_FALSE(running) << firstEndsFirst;
    }
}

// A hold that a tween's callback was to end, on a tween killed before it completes, ends when the
// tween is dropped rather than keeping the count up for good; one that completes ends on time.
TEST_F(RunningCountTest, AHoldEndsWithItsTweenWhetherItCompletesOrIsKilled) {
    Engine::TweenManager& tweens = Engine::TweenManager::Get();
    const RunningCount::Hold hold = running.Begin();
    Engine::TweenPtr call = tweens.DelayedCall(1.0f, [hold] { hold.End(); });
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(running);
    tweens.Update(0.6f, 0.6f);
    EXPECT_FALSE(running);  // though the tween and this test still hold copies
    EXPECT_FALSE(hold.Held());

    tweens.DelayedCall(1.0f, [killed = running.Begin()] { killed.End(); });
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(running);
    tweens.KillAll();
    EXPECT_FALSE(running);
}

// A fresh start: a hold from before it cannot end one begun after it.
TEST_F(RunningCountTest, ResetEndsEveryHoldAndOldHoldsEndNothingAfterIt) {
    const RunningCount::Hold old = running.Begin();
    running.Reset();
    EXPECT_FALSE(running);
    EXPECT_FALSE(old.Held());
    const RunningCount::Hold fresh = running.Begin();
    old.End();
    EXPECT_TRUE(running);
    fresh.End();
    EXPECT_FALSE(running);
}

}  // namespace Zentrel
