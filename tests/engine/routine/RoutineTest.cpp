/*
 * Drives coroutines by stepping the runtime by hand and checks when each one resumes. The sample
 * routines append to a shared log at every stage, so the order and timing of resumes can be
 * compared as lists of strings. StartCoroutine runs a routine up to its first real wait; after
 * that only Step moves it on. The fixture resets the runtime and the log, so frame counts start
 * afresh in each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

using namespace Engine;

namespace {

// Global so that the free routines can write to it without parameters; it outlives a test, hence
// the clear in SetUp.
std::vector<std::string> gLog;

class Host : public Component {};

Routine Steps() {
    gLog.push_back("first");
    co_await NextFrame();
    gLog.push_back("next frame " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.1f);
    gLog.push_back("after 0.1 game");
    co_await WaitForSecondsRealtime(0.1f);
    gLog.push_back("after 0.1 real");
}

Routine Child() {
    gLog.push_back("child");
    co_await NextFrame();
    gLog.push_back("child done");
}

Routine Parent() {
    co_await Child();
    gLog.push_back("parent resumed");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        gLog.clear();
        host = &Runtime::scene().CreateGameObject("host").AddComponent<Host>();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    Host* host = nullptr;
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsCountTheirClocks) {
    host->StartCoroutine(Steps());
    EXPECT_EQ(gLog, (std::vector<std::string>{"first"}));
    Runtime::Get().Step(0.05f);
    EXPECT_EQ(gLog.back(), "next frame 1");
    Runtime::Get().Step(0.05f);
    EXPECT_EQ(gLog.size(), 2u);  // 0.05 of 0.1
    // The wait began during the first step, so that step does not count: the second brings it to
    // 0.05 and this one to 0.1.
    Runtime::Get().Step(0.05f);
    EXPECT_EQ(gLog.back(), "after 0.1 game");
    // Real time goes on while game time stands still.
    Time::SetTimeScale(0);
    Runtime::Get().Step(0.06f);
    EXPECT_EQ(gLog.back(), "after 0.1 game");
    // Two steps of 0.06 make 0.12 s of real time, past the 0.1 asked for, while scaled time has
    // not moved.
    Runtime::Get().Step(0.06f);
    EXPECT_EQ(gLog.back(), "after 0.1 real");
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

TEST_F(RoutineTest, BoundaryPairForGameTimeWaits) {
    // 0.2 s fires after frames adding up to 0.2 s, and not one frame before.
    auto fired = std::make_shared<bool>(false);
    // The flag is a parameter, not a capture: a coroutine copies its parameters into its own
    // frame, whereas captures live in the lambda object, which is gone once this statement ends.
    host->StartCoroutine([](std::shared_ptr<bool> f) -> Routine {
        co_await WaitForSeconds(0.2f);
        *f = true;
    }(fired));
    Runtime::Get().StepFor(0.15f, 0.05f);
    EXPECT_FALSE(*fired);
    Runtime::Get().Step(0.05f);
    EXPECT_TRUE(*fired);
}

TEST_F(RoutineTest, ConditionsAreCheckedOncePerFrameAndHoldingOnesGoOnAtOnce) {
    int value = 0;
    host->StartCoroutine([](int* v) -> Routine {
        co_await WaitUntil{[] { return true; }};
        gLog.push_back("no wait");
        co_await WaitWhile{[v] { return *v < 3; }};
        gLog.push_back("value reached " + std::to_string(*v));
        co_await EndOfFrame();
        gLog.push_back("end of frame");
    }(&value));
    EXPECT_EQ(gLog, (std::vector<std::string>{"no wait"}));
    // The value reaches 3 just before the third step, which both ends the WaitWhile and gets
    // through EndOfFrame, so no fourth step is needed.
    for (int i = 0; i < 3; ++i) {
        ++value;
        Runtime::Get().Step(0.02f);
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"no wait", "value reached 3", "end of frame"}));
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParent) {
    host->StartCoroutine(Parent());
    EXPECT_EQ(gLog, (std::vector<std::string>{"child"}));
    // One step finishes the child and resumes the parent, with no extra frame between them.
    Runtime::Get().Step(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"child", "child done", "parent resumed"}));
}

TEST_F(RoutineTest, EndsWhenItsComponentIsDestroyed) {
    host->StartCoroutine(Steps());
    // The routine is waiting for the next frame at this point; "next frame" must never reach the
    // log.
    Runtime::scene().Destroy(&host->gameObject());
    Runtime::Get().Step(0.05f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"first"}));
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopEndsOnlyThatRoutine) {
    uint64_t a = host->StartCoroutine(Steps());
    host->StartCoroutine(Child());
    host->StopCoroutine(a);
    Runtime::Get().Step(0.05f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"first", "child", "child done"}));
}
