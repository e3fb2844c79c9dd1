#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"

namespace Engine {
namespace {

using TweenManagerTest = TweenFixture;

TEST_F(TweenManagerTest, TweensOfAFrameUpdateInCreationOrder) {
    float x = 0.0f;
    std::string order;
    TweenOf(x, 1.0f, 1.0f)->OnUpdate([&] { order += 'A'; });
    TweenOf(x, 2.0f, 1.0f)->OnUpdate([&] { order += 'B'; });
    TweenOf(x, 3.0f, 1.0f)->OnUpdate([&] { order += 'C'; });
    Step(0.5f);
    EXPECT_EQ(order, "ABC");
    // Each starts from what the one before it wrote this frame: 0 -> 0.5 -> 1.25 -> 2.125.
    EXPECT_FLOAT_EQ(x, 2.125f);
}

TEST_F(TweenManagerTest, TweenCreatedDuringAnUpdateFirstMovesAtTheNext) {
    float x = 0.0f;
    float y = 0.0f;
    int starts = 0;
    TweenOf(x, 1.0f, 0.1f)->OnComplete([&] {
        TweenOf(y, 10.0f, 1.0f)->OnStart([&] { ++starts; });
    });
    Step(0.1f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);
    Step(0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(TweenManagerTest, AFixedStepTweenMovesOnlyOnFixedStepsAndIsDrawnAtTheFrameTime) {
    float x = 0.0f;
    int updates = 0;
    auto t = TweenOf(x, 1.0f, 0.1f);
    t->SetUpdate(UpdateType::Fixed).OnUpdate([&] { ++updates; });
    Step(0.05f);  // frames leave it alone
    EXPECT_EQ(x, 0.0f);
    TweenManager::Get().FixedUpdate(0.02f);
    TweenManager::Get().FixedUpdate(0.02f);
    EXPECT_FLOAT_EQ(x, 0.4f);
    EXPECT_EQ(updates, 2);
    // Drawn 0.01 s past its last step, then back to what the steps computed, with no callback.
    TweenManager::Get().ShowFixedAhead(0.01f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    TweenManager::Get().EndShowAhead();
    EXPECT_FLOAT_EQ(x, 0.4f);
    EXPECT_EQ(updates, 2);
    // Never drawn past its end.
    TweenManager::Get().ShowFixedAhead(1.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    TweenManager::Get().EndShowAhead();
    EXPECT_FLOAT_EQ(x, 0.4f);
    EXPECT_FALSE(t->IsComplete());
}

TEST_F(TweenManagerTest, IsTweeningAndKillFindEveryTweenOfATarget) {
    int a = 0;
    int b = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    auto playing = TweenOf(x, 1.0f, 1.0f);
    playing->SetTarget(&a);
    auto paused = TweenOf(y, 1.0f, 1.0f);
    paused->SetTarget(&a).Pause();
    auto other = TweenOf(z, 1.0f, 1.0f);
    other->SetTarget(&b);
    auto inner = TweenOf(w, 1.0f, 1.0f);
    inner->SetTarget(&a);
    auto sequence = Tweens::Sequence();
    sequence->Append(inner);

    auto& manager = TweenManager::Get();
    EXPECT_TRUE(manager.IsTweening(&a));
    EXPECT_FALSE(manager.IsTweening(nullptr));
    EXPECT_EQ(manager.Kill(nullptr), 0);
    EXPECT_EQ(manager.ActiveCount(), 4);  // the nested tween counts as its sequence's

    // Playing only, unless paused ones are asked for too.
    playing->Pause();
    sequence->Pause();
    EXPECT_FALSE(manager.IsTweening(&a));
    EXPECT_TRUE(manager.IsTweening(&a, true));
    playing->Play();
    sequence->Play();

    EXPECT_EQ(manager.Kill(&a), 3);
    EXPECT_FALSE(manager.IsTweening(&a, true));
    EXPECT_TRUE(manager.IsTweening(&b));
    EXPECT_FALSE(inner->IsActive());
    EXPECT_TRUE(sequence->IsActive());
    EXPECT_EQ(manager.ActiveCount(), 2);

    int completions = 0;
    other->OnComplete([&] { ++completions; });
    EXPECT_EQ(manager.Kill(&b, true), 1);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager.IsTweening(&b));
}

// Callbacks reach into the list while it is being walked; the sanitizers watch for the rest.
TEST_F(TweenManagerTest, CallbacksMayKillCompleteAndCreateTweensMidUpdate) {
    float values[5] = {};
    int calls[5] = {};
    std::shared_ptr<Tweener<float>> t[5];
    for (int i = 0; i < 5; ++i) {
        t[i] = TweenOf(values[i], 1.0f, 1.0f);
        t[i]->OnComplete([&calls, i] { ++calls[i]; });
    }
    float late = 0.0f;
    t[0]->OnUpdate([&] {
        t[1]->Kill();      // later in the list: never moves
        t[2]->Complete();  // later in the list: ends now, once
        TweenOf(late, 1.0f, 1.0f);
    });
    t[3]->OnUpdate([&] { t[3]->Kill(); });      // kills itself: no OnComplete
    t[4]->OnUpdate([&] { t[4]->Complete(); });  // completes itself: once
    Step(0.5f);

    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(calls[1], 0);
    EXPECT_EQ(values[2], 1.0f);
    EXPECT_EQ(calls[2], 1);
    EXPECT_EQ(calls[3], 0);
    EXPECT_FALSE(t[3]->IsActive());
    EXPECT_EQ(values[4], 1.0f);
    EXPECT_EQ(calls[4], 1);
    EXPECT_EQ(late, 0.0f);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 2);  // t[0] and the new one
}

// Only the manager owns the second tween, so the sanitizers see it if Clear() frees it while the
// update still walks the list.
TEST_F(TweenManagerTest, ClearFromACallbackDropsEverythingSafely) {
    float x = 0.0f;
    float y = 0.0f;
    int calls = 0;
    auto first = TweenOf(x, 1.0f, 1.0f);
    first->OnUpdate([] { TweenManager::Get().Clear(); });
    std::weak_ptr<Tween> second = TweenOf(y, 1.0f, 1.0f);
    second.lock()->OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Step(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);

    TweenOf(y, 1.0f, 1.0f);  // and the manager goes on working
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenManagerTest, DelayedCallRunsOnRealTimeUnlessToldAndCanBeCancelled) {
    auto& manager = TweenManager::Get();
    int real = 0;
    int game = 0;
    int cancelled = 0;
    manager.DelayedCall(0.5f, [&] { ++real; });
    manager.DelayedCall(
        0.5f, [&] { ++game; }, false);
    auto cancel = manager.DelayedCall(0.5f, [&] { ++cancelled; });
    EXPECT_EQ(manager.ActiveCount(), 3);
    cancel->Kill();

    manager.Update(0.0f, 0.3f);
    EXPECT_EQ(real, 0);
    manager.Update(0.0f, 0.3f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    manager.Update(0.5f, 0.0f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KillAllWithCompletionEndsEveryTween) {
    float x = 0.0f;
    int calls = 0;
    TweenOf(x, 1.0f, 1.0f);
    TweenManager::Get().DelayedCall(1.0f, [&] { ++calls; });
    EXPECT_EQ(TweenManager::Get().KillAll(true), 2);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

}  // namespace
}  // namespace Engine
