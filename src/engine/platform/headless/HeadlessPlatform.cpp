/*
 * Mimics a window's mode changes in plain fields; a refused full-screen request leaves size and
 * mode untouched.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

namespace Engine {

void HeadlessPlatform::SetFullScreen(bool on) {
    if (on && refusesFullScreen) return;
    fullScreen = on;
    // Leaving full screen keeps the current size; no earlier one is restored.
    if (on) window = display;
}

void HeadlessPlatform::SetResolution(int width, int height, FullScreenMode mode) {
    if (mode == FullScreenMode::FullScreenWindow && refusesFullScreen) return;
    window = {width, height};
    fullScreen = mode == FullScreenMode::FullScreenWindow;
}

}  // namespace Engine
