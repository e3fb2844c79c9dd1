#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "TweenFixture.h"

namespace Engine {
namespace {

using SequenceTest = TweenFixture;

constexpr float kMs = 0.001f;

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlaceItemsOnTheTimeline) {
    float v[5] = {};
    std::map<std::string, double> startedAt;
    double clock = 0.0;
    auto item = [&](const char* name, float& value, float duration) {
        auto t = TweenOf(value, 1.0f, duration);
        t->OnStart([&startedAt, &clock, name] { startedAt[name] = clock; });
        return t;
    };
    auto mark = [&](const char* name) {
        return [&startedAt, &clock, name] { startedAt[name] = clock; };
    };

    auto s = Tweens::Sequence();
    s->Append(item("a", v[0], 0.1f))      // 0
        .Join(item("b", v[1], 0.2f))      // 0, with a
        .AppendInterval(0.1f)             // the timeline now ends at 0.3
        .Append(item("c", v[2], 0.05f))   // 0.3
        .AppendCallback(mark("after c"))  // 0.35
        .Insert(0.05f, item("d", v[3], 0.1f))
        .Join(item("e", v[4], 0.1f))  // with d
        .InsertCallback(0.5f, mark("at 0.5"))
        .PrependInterval(0.1f);  // everything 0.1 s later
    EXPECT_FLOAT_EQ(s->Duration(), 0.6f);

    for (int i = 1; i <= 700 && s->IsActive(); ++i) {
        clock = i * 1e-3;
        Step(kMs);
    }
    const std::map<std::string, double> expected = {
        {"a", 0.1},  {"b", 0.1},        {"c", 0.4},      {"d", 0.15},
        {"e", 0.15}, {"after c", 0.45}, {"at 0.5", 0.6},
    };
    ASSERT_EQ(startedAt.size(), expected.size());
    for (const auto& [name, at] : expected) EXPECT_NEAR(startedAt[name], at, 1e-3 + 1e-9) << name;
    EXPECT_NEAR(clock, 0.6, 1e-3 + 1e-9);  // and the sequence ended with its last callback
}

// Items added out of time order play in time order, and those at the same time in the order they
// were added (a cascade adds its tiles by place, not by time).
TEST_F(SequenceTest, ItemsAddedOutOfOrderPlayByTimeAndTiesByTheOrderAdded) {
    std::string fired;
    auto s = Tweens::Sequence();
    const std::pair<float, char> items[] = {{0.2f, 'a'}, {0.1f, 'b'}, {0.2f, 'c'},
                                            {0.0f, 'd'}, {0.1f, 'e'}, {0.3f, 'f'}};
    for (const auto& [at, name] : items)
        s->InsertCallback(at, [&fired, name = name] { fired += name; });
    for (int i = 0; i < 40 && s->IsActive(); ++i) Step(0.01f);
    EXPECT_EQ(fired, "dbeacf");
}

// Each item reads its start value when the timeline reaches it, and an item that ends partway
// through a frame hands the rest of that frame to the next one.
TEST_F(SequenceTest, ItemsReadStartValuesWhenReachedAndShareFrameSurplus) {
    float x = 0.0f;
    auto first = TweenOf(x, 1.0f, 0.1f);
    auto second = TweenOf(x, 5.0f, 0.1f);
    auto s = Tweens::Sequence();
    s->Append(first).Append(second);
    x = 0.5f;
    Step(0.15f);
    EXPECT_FLOAT_EQ(first->StartValue(), 0.5f);
    EXPECT_FLOAT_EQ(second->StartValue(), 1.0f);
    EXPECT_FLOAT_EQ(x, 3.0f);  // 0.05 s into the second item
}

TEST_F(SequenceTest, CompletingRunsPendingTimelineCallbacksOnlyWhenAsked) {
    struct Case {
        const char* name;
        std::function<void(Sequence&)> end;
        bool pendingFires;
    };
    const Case cases[] = {
        {"Complete(false)", [](Sequence& s) { s.Complete(false); }, false},
        {"Complete(true)", [](Sequence& s) { s.Complete(true); }, true},
        {"Kill(true)", [](Sequence& s) { s.Kill(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        float x = 0.0f;
        float y = 0.0f;
        int passed = 0;
        int pending = 0;
        int nestedDone = 0;
        int done = 0;
        auto later = TweenOf(y, 2.0f, 0.2f);
        later->OnComplete([&] { ++nestedDone; });
        auto s = Tweens::Sequence();
        s->AppendCallback([&] { ++passed; })
            .Append(TweenOf(x, 1.0f, 0.2f))
            .InsertCallback(0.1f, [&] { ++pending; })
            .Append(later);
        s->OnComplete([&] { ++done; });
        Step(0.05f);
        ASSERT_EQ(passed, 1);

        c.end(*s);
        EXPECT_EQ(x, 1.0f);
        EXPECT_EQ(y, 2.0f);  // read its start and jumped to its end, though never reached
        EXPECT_EQ(nestedDone, 1);
        EXPECT_EQ(passed, 1);
        EXPECT_EQ(pending, c.pendingFires ? 1 : 0);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(s->IsActive());
        EXPECT_FALSE(later->IsActive());

        s->Complete(true);
        Step(1.0f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(pending, c.pendingFires ? 1 : 0);
    }
}

TEST_F(SequenceTest, NestedTweensAnswerToTheSequenceOnly) {
    float x = 0.0f;
    float y = 0.0f;
    auto killed = TweenOf(x, 1.0f, 0.2f);
    auto kept = TweenOf(y, 1.0f, 0.2f);
    kept->Pause();  // a nested tween's own pause means nothing
    auto s = Tweens::Sequence();
    s->Append(killed).Join(kept);
    EXPECT_TRUE(killed->IsNested());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1);

    Step(0.1f);
    killed->Kill();
    Step(0.2f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_TRUE(s->IsComplete());

    // Once the sequence has moved it takes nothing more.
    float z = 0.0f;
    auto running = Tweens::Sequence();
    running->AppendInterval(1.0f);
    Step(0.1f);
    running->Append(TweenOf(z, 1.0f, 0.1f));
    EXPECT_FLOAT_EQ(running->Duration(), 1.0f);
}

TEST_F(SequenceTest, LoopsReplayItemsAndCallbacks) {
    struct Case {
        LoopType type;
        float dt;   // stepped until 0.25 s
        float at;   // x at 0.25 s
        float end;  // x after the last loop
    };
    // A 0.1 s rise of x from 0 to 1 with a callback halfway, three loops.
    const Case cases[] = {
        {LoopType::Restart, 0.01f, 0.5f, 1.0f},
        {LoopType::Restart, 0.25f, 0.5f, 1.0f},  // one frame across two loop ends
        {LoopType::Yoyo, 0.01f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " by " << c.dt);
        TweenManager::Get().Clear();
        float x = 0.0f;
        int halfway = 0;
        int done = 0;
        auto s = Tweens::Sequence();
        s->Append(TweenOf(x, 1.0f, 0.1f)).InsertCallback(0.05f, [&] { ++halfway; });
        s->SetLoops(3, c.type).OnComplete([&] { ++done; });
        const int frames = static_cast<int>(0.25f / c.dt + 0.5f);
        Step(c.dt, frames);
        EXPECT_NEAR(x, c.at, 1e-4f);
        EXPECT_EQ(halfway, 3);
        EXPECT_EQ(done, 0);
        Step(0.05f);
        EXPECT_EQ(x, c.end);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(SequenceTest, TimelineCallbackMayEndItsOwnSequence) {
    float x = 0.0f;
    float y = 0.0f;
    int done = 0;
    auto s = Tweens::Sequence();
    s->Append(TweenOf(x, 1.0f, 0.1f))
        .AppendCallback([&] { s->Kill(); })
        .Append(TweenOf(y, 1.0f, 0.1f));
    s->OnComplete([&] { ++done; });
    Step(0.15f);  // the callback and the next item fall in the same frame
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(s->IsActive());

    auto c = Tweens::Sequence();
    c->AppendCallback([&] { c->Complete(); }).Append(TweenOf(y, 1.0f, 0.1f));
    c->OnComplete([&] { ++done; });
    Step(0.01f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, SequenceOfOnlyCallbacksEndsAtItsFirstUpdate) {
    int calls = 0;
    int done = 0;
    auto s = Tweens::Sequence();
    s->InsertCallback(0.0f, [&] { ++calls; }).AppendCallback([&] { ++calls; });
    s->OnComplete([&] { ++done; });
    EXPECT_EQ(calls, 0);
    Step(0.016f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace Engine
