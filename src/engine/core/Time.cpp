/*
 * Puts the clocks and frame counter back to zero, the scale to 1.
 */
#include "engine/core/Time.h"

namespace Engine {

void Time::Reset() {
    time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = realtime_ = fixedTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace Engine
