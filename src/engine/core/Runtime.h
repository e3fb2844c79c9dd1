#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine {

// The frame loop. One frame, in this order: platform events and input; fixed steps of 0.02 s of
// game time (each runs FixedUpdate, the tweens stepped by fixed steps, then trigger contacts); Update; routines waiting for time, the
// next frame or a condition; tweens; LateUpdate; drawing; end-of-frame routines. A window backend
// and the headless driver both call Step with the frame's real duration.
class Runtime {
public:
    static Runtime& Get();
    static Scene& scene() { return Get().scene_; }

    void Step(float frameSeconds);
    // Runs frames of the given length until the condition holds or the time runs out (game time
    // seconds); answers whether the condition held. The headless driver of tests and tools.
    bool StepUntil(const std::function<bool()>& done, float frameSeconds, float maxSeconds);
    void StepFor(float seconds, float frameSeconds);

    // Hooks for the platform layer: input at the start of the frame, drawing after LateUpdate.
    void SetInputHook(std::function<void()> fn) { inputHook_ = std::move(fn); }
    void SetRenderHook(std::function<void()> fn) { renderHook_ = std::move(fn); }
    void AddFrameStartListener(std::function<void()> fn) { frameStart_.push_back(std::move(fn)); }

    // Focus changes reach every active component.
    void NotifyFocus(bool hasFocus);

    // Quitting is a request that the loop driver reads.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Back to a fresh process state: no objects, no routines, no tweens, time at zero.
    void Reset();

private:
    Runtime() = default;
    void FixedStep();

    std::function<void()> inputHook_;
    std::function<void()> renderHook_;
    std::vector<std::function<void()>> frameStart_;
    float fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    // Last, so that it goes first: the objects' last callbacks may still use the hooks.
    Scene scene_;
};

}  // namespace Engine
