/*
 * Recognizes a press that is held long enough and then let go. Process is fed magnitudes with
 * their times, reports Started at the press and decides between Performed and Canceled only at the
 * release.
 */
#include "engine/input/SlowTapInteraction.h"

#include "engine/input/TextCase.h"

namespace Engine {

bool SlowTapInteraction::Names(std::string_view name) {
    return EqualsIgnoreCase(name, "slowTap");
}

SlowTapInteraction SlowTapInteraction::FromParameters(const NameAndParameters& entry,
                                                      const InputSettings& settings) {
    double duration = entry.GetFloat("duration").value_or(0.0f);
    // A missing, zero or negative duration takes the default from the settings.
    if (duration <= 0.0) duration = settings.defaultSlowTapTime;
    float pressPoint = entry.GetFloat("pressPoint").value_or(0.0f);
    // With a press point of 0.5 and a threshold of 0.75, release comes below 0.375; values in
    // between keep the hold going, so a wavering trigger does not end it.
    return SlowTapInteraction(duration, pressPoint, pressPoint * settings.buttonReleaseThreshold);
}

SlowTapInteraction::SlowTapInteraction(double duration, float pressPoint, float releasePoint)
    : duration_(duration), pressPoint_(pressPoint), releasePoint_(releasePoint) {}

SlowTapInteraction::Result SlowTapInteraction::Process(float magnitude, double time) {
    if (!started_) {
        // Without a positive press point, any magnitude above zero starts the hold and only zero
        // ends it.
        bool actuated = pressPoint_ > 0.0f ? magnitude >= pressPoint_ : magnitude > 0.0f;
        if (!actuated) return Result::None;
        started_ = true;
        startTime_ = time;
        return Result::Started;
    }
    bool released = pressPoint_ > 0.0f ? magnitude < releasePoint_ : magnitude <= 0.0f;
    if (!released) return Result::None;
    started_ = false;
    // A hold of exactly the duration counts, whatever the rounding of the frame times.
    return time - startTime_ >= duration_ - 1e-9 ? Result::Performed : Result::Canceled;
}

}  // namespace Engine
