#pragma once

#include <cstdint>

namespace Engine {

// Game time (follows the time scale), real time (does not) and the frame counter. The frame loop
// advances it; a headless run advances real time with the simulated frames too, so it stays
// deterministic.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall (a dragged window, a debugger) counts as at most this much game time.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float time() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float realtimeSinceStartup() { return realtime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime() { return fixedTime_; }
    static uint64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static bool inFixedStep() { return inFixedStep_; }

    static void Reset();

private:
    friend class Runtime;
    static inline float time_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float realtime_ = 0;
    static inline float fixedTime_ = 0;
    static inline float timeScale_ = 1;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace Engine
