/*
 * Advances the whole engine one frame per Step: pending scene load, clocks, fixed steps, scene
 * callbacks, routines, tweens and drawing, in an order later stages depend on. Step is the sole
 * writer of the frame's clocks here, and FixedStep runs only from its catch-up loop. StepUntil and
 * StepFor just repeat Step against game time, and Reset empties the shared managers that Step
 * drives.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

void Runtime::Step(float frameSeconds) {
    SceneManager::ProcessPendingLoad();
    for (auto& fn : frameStart_) fn();

    // Real time takes the whole frame, game time the capped one: a 1 s stall adds 1 to realtime
    // but 1/3 to unscaled time, and 1/6 to game time at scale 0.5.
    const float real = std::max(0.0f, frameSeconds);
    const float unscaled = std::min(real, Time::kMaximumDeltaTime);
    Time::frameCount_++;
    Time::unscaledDeltaTime_ = unscaled;
    Time::deltaTime_ = unscaled * Time::timeScale_;
    Time::realtime_ += real;
    Time::unscaledTime_ += unscaled;

    if (inputHook_) inputHook_();

    // Fixed steps catch game time up in slices of 0.02 s.
    fixedAccumulator_ += Time::deltaTime_;
    const float frameEnd = Time::time_ + Time::deltaTime_;
    // The remainder carries over: frames of 0.05 s run two steps and leave 0.01, then three. The
    // tolerance keeps rounding from delaying a due step by a frame.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-6f) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        Time::fixedTime_ += Time::kFixedDeltaTime;
        // Code inside a fixed step reads that step's time, never one past the frame's end.
        Time::time_ = std::min(Time::fixedTime_, frameEnd);
        FixedStep();
    }
    Time::time_ = frameEnd;

    scene_.RunPendingStarts();
    scene_.CallFrameCallback(Component::FrameCallback::kUpdate);
    RoutineScheduler::Get().Resume(Routine::Phase::AfterUpdate);
    TweenManager::Get().Update(Time::deltaTime_, Time::unscaledDeltaTime_);
    scene_.CallFrameCallback(Component::FrameCallback::kLateUpdate);
    if (renderHook_) {
        // The pieces on the physics' clock are drawn where they stand at the frame's time.
        TweenManager::Get().ShowFixedAhead(fixedAccumulator_);
        renderHook_();
        TweenManager::Get().EndShowAhead();
    }
    RoutineScheduler::Get().Resume(Routine::Phase::EndOfFrame);
    scene_.Compact();
}

void Runtime::FixedStep() {
    Time::inFixedStep_ = true;
    scene_.RunPendingStarts();
    scene_.CallFrameCallback(Component::FrameCallback::kFixedUpdate);
    TweenManager::Get().FixedUpdate(Time::kFixedDeltaTime);
    Physics2D::Get().Step();
    Time::inFixedStep_ = false;
}

bool Runtime::StepUntil(const std::function<bool()>& done, float frameSeconds, float maxSeconds) {
    // The condition is tested before the limit, so one met by the last frame still counts.
    const float end = Time::time() + maxSeconds;
    while (!done()) {
        if (Time::time() >= end) return false;
        Step(frameSeconds);
    }
    return true;
}

void Runtime::StepFor(float seconds, float frameSeconds) {
    const float end = Time::time() + seconds - 1e-6f;
    while (Time::time() < end) Step(frameSeconds);
}

void Runtime::NotifyFocus(bool hasFocus) {
    scene_.ForEachActiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Runtime::Reset() {
    // Objects go first, so whatever their last callbacks start in the managers is cleared after
    // them.
    scene_.Clear(false);
    RoutineScheduler::Get().Clear();
    TweenManager::Get().Clear();
    Physics2D::Get().Clear();
    SceneManager::Reset();
    Time::Reset();
    inputHook_ = nullptr;
    renderHook_ = nullptr;
    frameStart_.clear();
    fixedAccumulator_ = 0;
    quitRequested_ = false;
}

}  // namespace Engine
