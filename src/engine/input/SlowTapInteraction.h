#pragma once

#include <string_view>

#include "engine/input/InputSettings.h"
#include "engine/input/NameAndParameters.h"

namespace Engine {

// The "slowTap" interaction: started as soon as the control is actuated, performed when it is
// released after being held for at least `duration` seconds, canceled when it is released sooner.
// Parameters: duration (default: the platform's slow-tap time) and pressPoint. Without a press
// point any actuation starts it and only a return to rest releases it, so that the mere beginning
// of a movement is heard; with one, it starts at the press point and releases below
// pressPoint * buttonReleaseThreshold.
class SlowTapInteraction {
public:
    enum class Result { None, Started, Performed, Canceled };

    static bool Names(std::string_view name);
    static SlowTapInteraction FromParameters(const NameAndParameters& entry,
                                             const InputSettings& settings);

    SlowTapInteraction() = default;
    SlowTapInteraction(double duration, float pressPoint, float releasePoint);

    // Feeds the control's new magnitude at `time`.
    Result Process(float magnitude, double time);
    void Reset() { started_ = false; }

    bool started() const { return started_; }
    double startTime() const { return startTime_; }
    double duration() const { return duration_; }

private:
    double duration_ = 0.5;
    float pressPoint_ = 0.0f;
    float releasePoint_ = 0.0f;
    bool started_ = false;
    double startTime_ = 0.0;
};

}  // namespace Engine
