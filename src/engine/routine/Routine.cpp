/*
 * Each wait, on suspending, writes into the routine's promise what it waits for, in which phase,
 * since which frame, and whether it may resume in that same frame. Only the nested wait also calls
 * the scheduler, to start its child.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

namespace {

void Wait(Routine::Handle h, std::function<bool()> ready, Routine::Phase phase, bool sameFrame) {
    auto& p = h.promise();
    p.ready = std::move(ready);
    p.phase = phase;
    p.waitFrame = Time::frameCount();
    p.sameFrame = sameFrame;
}

}  // namespace

bool NestedRoutine::await_suspend(Routine::Handle parent) {
    // Releasing empties `child`, so its destructor will not destroy the coroutine handed to the
    // scheduler.
    Routine::Handle h = child.Release();
    // The parent waits until the scheduler resumes it when the child ends.
    Wait(parent, [] { return false; }, Routine::Phase::AfterUpdate, true);
    // A child that ends in its first step lets the parent go on without suspending.
    return RoutineScheduler::Get().ScheduleChild(h, parent);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is fixed at suspension and captured by value, so the condition does not depend
    // on this wait object.
    float end = Time::time() + seconds;
    Wait(h, [end] { return Time::time() >= end; }, Routine::Phase::AfterUpdate, false);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    float end = Time::realtimeSinceStartup() + seconds;
    Wait(h, [end] { return Time::realtimeSinceStartup() >= end; }, Routine::Phase::AfterUpdate,
         false);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Wait(h, nullptr, Routine::Phase::AfterUpdate, false);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Wait(h, nullptr, Routine::Phase::EndOfFrame, true);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Wait(h, condition, Routine::Phase::AfterUpdate, false);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    // The copy lets the stored lambda own the condition instead of reaching back through `this`.
    auto c = condition;
    Wait(h, [c] { return !c(); }, Routine::Phase::AfterUpdate, false);
}

}  // namespace Engine
