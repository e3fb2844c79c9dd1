#pragma once

namespace Engine {

// Platform-wide defaults of the input layer. Processors and interactions whose parameters are left
// out (or written as 0) fall back to these; the game never changes them.
struct InputSettings {
    float defaultDeadzoneMin = 0.125f;
    float defaultDeadzoneMax = 0.925f;
    // A button action performs once its control reaches the press point, and goes back to started
    // below pressPoint * buttonReleaseThreshold; a digital composite part counts as pressed at it.
    float defaultButtonPressPoint = 0.5f;
    float buttonReleaseThreshold = 0.75f;
    double defaultSlowTapTime = 0.5;
};

}  // namespace Engine
