/*
 * Exercises single tweens from creation to end: how they read their start value, advance, loop,
 * call back and stop. A test typically animates a local variable through a getter and a setter,
 * sets options before the first update, then calls Step, which makes the manager advance its
 * active tweens. Start value, relative end and speed-based duration are settled at that first
 * update, or by Complete() if it comes earlier, so several tests change the variable between
 * creation and stepping. The callbacks hold references to locals, which is why the table-driven
 * tests clear the manager before each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace Engine {
namespace {

using TweenTest = TweenFixture;

// The first update does not spend its time on starting up: it reads 4 and moves at once by a
// quarter of the remaining 6, giving 5.5. The second quarter brings x to 7.
TEST_F(TweenTest, FirstUpdateReadsTheStartValueAndAdvancesByItsFullDelta) {
    float x = 0.0f;
    int starts = 0;
    auto t = TweenOf(x, 10.0f, 1.0f);
    t->OnStart([&] { ++starts; });

    x = 4.0f;  // changed after creation: the tween must start from here
    EXPECT_EQ(starts, 0);
    Step(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(t->StartValue(), 4.0f);
    EXPECT_FLOAT_EQ(x, 5.5f);
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.25f);
    Step(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 7.0f);
}

TEST_F(TweenTest, DefaultCurveIsOutQuad) {
    float x = 0.0f;
    // Built directly because TweenOf would set a linear curve. The returned pointer is dropped, so
    // the manager alone keeps the tween alive. Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75.
    Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);
}

// Elapsed time carries over from update to update, with a tolerance far below a millisecond so
// that float frame times add up to the durations they should.
TEST_F(TweenTest, EndsOnTheUpdateThatReachesItsDuration) {
    struct Case {
        float duration;
        float dt;
        int updates;
    };
    // The tolerance must absorb rounding but not a real shortfall: twelve frames of 1/60 s must
    // finish 0.2 s, while 0.199 s is 1 ms short and needs a second update.
    const Case cases[] = {{0.2f, 0.15f, 2},  {0.2f, 0.1f, 2},       {0.2f, 0.05f, 4},
                          {0.2f, 0.02f, 10}, {0.2f, 1.0f / 60, 12}, {0.2f, 0.2f, 1},
                          {0.2f, 0.199f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s by " << c.dt << " s");
        TweenManager::Get().Clear();
        float x = 0.0f;
        int completions = 0;
        int updates = 0;
        auto t = TweenOf(x, 1.0f, c.duration);
        t->OnComplete([&] {
            ++completions;
            EXPECT_EQ(x, 1.0f);  // the final value is applied before OnComplete
        });
        // The cap of 100 turns a tween that never completes into a failed count instead of an
        // endless loop.
        while (completions == 0 && updates < 100) {
            Step(c.dt);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
        // Further updates after the end must not fire OnComplete again.
        Step(c.dt, 3);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t->IsActive());
        EXPECT_TRUE(t->IsComplete());
    }
}

// OnStart runs before the first value is written, so it still reports 0, while OnUpdate and
// OnComplete see the new value. The last frame gives an update and then a completion, and the
// third step adds nothing because the tween ended at 0.5 s.
TEST_F(TweenTest, CallbacksComeInOrderAfterTheValueTheyReport) {
    float x = 0.0f;
    std::vector<std::string> log;
    auto t = TweenOf(x, 1.0f, 0.5f);
    t->OnStart([&] { log.push_back("start " + std::to_string(x)); })
        .OnUpdate([&] { log.push_back("update " + std::to_string(x)); })
        .OnComplete([&] { log.push_back("complete " + std::to_string(x)); });
    Step(0.25f, 3);
    const std::vector<std::string> expected = {"start 0.000000", "update 0.500000",
                                               "update 1.000000", "complete 1.000000"};
    EXPECT_EQ(log, expected);
}

// Each case ends the tween halfway, at x = 5. A plain Kill() leaves x there and IsComplete()
// false; the other two write 10 and fire OnComplete once.
TEST_F(TweenTest, KillStopsSilentlyWhileCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> end;
        bool completes;
    };
    const Case cases[] = {
        {"Kill()", [](Tween& t) { t.Kill(); }, false},
        {"Complete()", [](Tween& t) { t.Complete(); }, true},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        float x = 0.0f;
        int updates = 0;
        int completions = 0;
        auto t = TweenOf(x, 10.0f, 1.0f);
        t->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
        Step(0.5f);
        ASSERT_FLOAT_EQ(x, 5.0f);

        c.end(*t);
        EXPECT_EQ(x, c.completes ? 10.0f : 5.0f);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_FALSE(t->IsActive());
        EXPECT_EQ(t->IsComplete(), c.completes);

        // Ending an ended tween again does nothing, and updates no longer reach it.
        const int updatesSoFar = updates;
        t->Complete();
        t->Kill(true);
        Step(0.5f);
        EXPECT_EQ(x, c.completes ? 10.0f : 5.0f);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(updates, updatesSoFar);
    }
}

// The two steps add up to 0.6 s, so 0.1 s is left once the 0.5 s delay is used up. From the start
// value 2 that gives 2 + 8 * 0.1 = 2.8. Elapsed() leaves out the delay, yet the tween already
// counts as playing during it.
TEST_F(TweenTest, DelayPostponesStartAndStartValueAndKeepsTheSurplus) {
    float x = 0.0f;
    int starts = 0;
    auto t = TweenOf(x, 10.0f, 1.0f);
    t->SetDelay(0.5f).OnStart([&] { ++starts; });
    Step(0.3f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(t->IsPlaying());

    x = 2.0f;  // moved during the delay: that is the start value
    Step(0.3f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 2.8f);  // 0.1 s past the delay
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.1f);
}

// The end is an offset from the value at start-up, 4, not from the 2 at creation: halfway is 4 +
// 1.5 = 5.5 and the end is 4 + 3 = 7. Completing later keeps that start and does not add the
// offset to the current 5.5.
TEST_F(TweenTest, RelativeEndIsAddedToTheStartValueReadAtStartUp) {
    float x = 2.0f;
    auto t = TweenOf(x, 3.0f, 1.0f);
    t->SetRelative();
    x = 4.0f;
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.5f);
    t->Complete();
    EXPECT_FLOAT_EQ(x, 7.0f);

    // Completing before the first update still starts from the value at that moment.
    float y = 1.0f;
    auto u = TweenOf(y, -3.0f, 1.0f);
    u->SetRelative();
    u->Complete();
    EXPECT_FLOAT_EQ(y, -2.0f);
}

// The last argument of To is a speed here. The first update replaces it with a duration: the
// distance from (0, 0) to (3, 4) is 5, and 5 / 2 = 2.5 s, so a step of 1.25 s lands halfway.
TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedAtStartUp) {
    Vec2 p{0.0f, 0.0f};
    auto t = Tweens::To<Vec2>([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{3.0f, 4.0f}, 2.0f);
    t->SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(t->Duration(), 2.0f);  // still the speed
    Step(1.25f);
    EXPECT_FLOAT_EQ(t->Duration(), 2.5f);
    EXPECT_TRUE(p == Vec2(1.5f, 2.0f));

    Rgba c = Rgba::Clear();
    auto fade = Tweens::To<Rgba>([&] { return c; }, [&](Rgba v) { c = v; }, Rgba::White(), 1.0f);
    fade->SetSpeedBased();
    // An update of zero length is enough to start the tween and settle its duration.
    Step(0.0f);
    EXPECT_FLOAT_EQ(fade->Duration(), 2.0f);  // the length of (1, 1, 1, 1)
}

// No distance gives a duration of 0, but the tween still waits for an update rather than ending
// when it is created, and OnStart still comes before OnComplete.
TEST_F(TweenTest, ZeroDistanceSpeedBasedTweenCompletesAtItsFirstUpdate) {
    Vec3 p{1.0f, 2.0f, 0.0f};
    int starts = 0;
    int completions = 0;
    auto t = Tweens::To<Vec3>([&] { return p; }, [&](Vec3 v) { p = v; }, p, 5.0f);
    t->SetSpeedBased().OnStart([&] { ++starts; }).OnComplete([&] {
        EXPECT_EQ(starts, 1);
        ++completions;
    });
    EXPECT_EQ(completions, 0);
    Step(0.016f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->Duration(), 0.0f);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
        bool completed;
    };
    // 0 -> 10 in 1 s, linear; each case jumps straight to `at` in one update.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 2.5f, false},
        {LoopType::Restart, 3, 3.0f, 10.0f, true},
        {LoopType::Yoyo, 2, 1.25f, 7.5f, false},
        {LoopType::Yoyo, 2, 2.0f, 0.0f, true},
        {LoopType::Yoyo, 3, 2.25f, 2.5f, false},
        {LoopType::Incremental, 2, 1.25f, 12.5f, false},
        {LoopType::Incremental, 2, 5.0f, 20.0f, true},
        {LoopType::Restart, -1, 100.25f, 2.5f, false},
    };
    // In yoyo the second loop runs backwards, so 1.25 s gives 7.5 and two full loops end at 0.
    // Incremental loops start where the last one ended: 1.25 s gives 10 + 2.5, and 5 s stops at
    // two loops, 20. A count of -1 never completes.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at);
        // Cases that stop short leave an active tween whose getter and setter refer to the
        // previous x, so it has to go before the next step.
        TweenManager::Get().Clear();
        float x = 0.0f;
        int completions = 0;
        auto t = TweenOf(x, 10.0f, 1.0f);
        t->SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Step(c.at);
        EXPECT_NEAR(x, c.expected, 1e-4f);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
    }
}

TEST_F(TweenTest, LoopingTweenCompletesOnceAfterItsLastLoop) {
    float x = 0.0f;
    std::vector<int> completedAt;
    int update = 0;
    auto t = TweenOf(x, 1.0f, 0.5f);
    t->SetLoops(3).OnComplete([&] { completedAt.push_back(update); });
    // The counter is declared outside the loop so that the callback can record the update it ran
    // in: 3 loops of 0.5 s in steps of 0.25 s end at update 6.
    for (update = 1; update <= 10; ++update) Step(0.25f);
    EXPECT_EQ(completedAt, std::vector<int>{6});
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0.0f;
    float real = 0.0f;
    TweenOf(scaled, 10.0f, 1.0f);
    TweenOf(real, 10.0f, 1.0f)->SetUpdate(true);

    TweenManager::Get().Update(0.0f, 0.5f);  // paused game: only real time passes
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 5.0f);
    TweenManager::Get().Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(real, 5.0f);
}

// Rounding is to the nearest whole number, not down: 0.26 s gives 2.6, shown as 3, and 0.44 s
// gives 4.4, shown as 4.
TEST_F(TweenTest, IntegersAnimateThroughTheNearestWholeValue) {
    int n = 0;
    auto t = Tweens::To([&] { return n; }, [&](int v) { n = v; }, 10, 1.0f);
    t->SetEase(Ease::Linear);
    Step(0.26f);
    EXPECT_EQ(n, 3);
    Step(0.18f);
    EXPECT_EQ(n, 4);
    t->Complete();
    EXPECT_EQ(n, 10);
}

// Each write must take red, green and blue from the getter's current colour and replace only
// alpha. A colour stored at the start would undo the change to green made between the two steps.
TEST_F(TweenTest, AlphaFadeKeepsTheOtherChannelsAsTheyAreNow) {
    Rgba colour{1.0f, 0.0f, 0.0f, 1.0f};
    auto t = Tweens::ToAlpha([&] { return colour; }, [&](Rgba c) { colour = c; }, 0.0f, 1.0f);
    t->SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    colour.g = 1.0f;  // someone else recolours the sprite mid-fade
    Step(0.5f);
    EXPECT_EQ(colour, Rgba(1.0f, 1.0f, 0.0f, 0.0f));
}

// Destroyed scene objects: once the link answers false the tween dies without touching anything.
TEST_F(TweenTest, LinkedTweenDiesSilentlyWithItsObject) {
    float x = 0.0f;
    bool alive = true;
    int calls = 0;
    auto t = TweenOf(x, 10.0f, 1.0f);
    t->SetLink([&] { return alive; }).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Step(0.5f);
    ASSERT_EQ(calls, 1);
    alive = false;
    // The link is checked before the value is written, otherwise this step would move x to 6.
    // Complete() afterwards must leave x alone too.
    Step(0.1f);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FLOAT_EQ(x, 5.0f);
    t->Complete();
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndReturnsHome) {
    const Vec3 home{5.0f, -2.0f, 0.0f};
    const Vec3 strength{1.0f, 0.5f, 0.0f};
    Vec3 p = home;
    auto t =
        Tweens::Shake([&] { return p; }, [&](Vec3 v) { p = v; }, 1.0f, strength, 20, 90.0f, true);
    t->SetEase(Ease::Linear);
    // Swing size measured against the strength of each axis: 1 at full strength.
    float early = 0.0f;
    float late = 0.0f;
    // 100 steps of 0.01 s cover the whole 1 s. Dividing by each axis' strength makes x and y
    // comparable, and the first and last quarters give the early and late peaks. At the end x and
    // y must equal home exactly, with no remainder.
    for (int i = 1; i <= 100; ++i) {
        Step(0.01f);
        const Vec3 d = p - home;
        ASSERT_LE(std::fabs(d.x), strength.x + 1e-5f);
        ASSERT_LE(std::fabs(d.y), strength.y + 1e-5f);
        ASSERT_EQ(d.z, 0.0f);
        const float swing = std::hypot(d.x / strength.x, d.y / strength.y);
        if (i <= 25) early = std::max(early, swing);
        if (i > 75) late = std::max(late, swing);
    }
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(p.x, home.x);
    EXPECT_EQ(p.y, home.y);
    EXPECT_GT(early, 0.6f);  // it does shake
    EXPECT_LT(late, 0.3f);   // and dies down
}

TEST_F(TweenTest, AShakeFollowsItsSeed) {
    auto run = [this](std::uint32_t seed) {
        std::vector<Vec3> samples;
        Vec3 p{};
        // Constructed directly so that the test can choose the seed, which means it also has to be
        // added to the manager by hand.
        auto t = std::make_shared<ShakeTween>([&] { return p; }, [&](Vec3 v) { p = v; }, 0.5f,
                                              Vec3{1, 1, 0}, 10, 90.0f, false, seed);
        TweenManager::Get().Add(t);
        for (int i = 0; i < 5; ++i) {
            Step(0.07f);
            samples.push_back(p);
        }
        // Five steps reach only 0.35 s of 0.5 s, so the tween is still active and refers to p. It
        // must be dropped before p goes out of scope.
        TweenManager::Get().Clear();
        return samples;
    };
    const std::vector<Vec3> first = run(42);
    EXPECT_TRUE(run(42) == first) << "the same seed repeats";
    EXPECT_FALSE(run(43) == first) << "another seed shakes another way";
}

}  // namespace
}  // namespace Engine
