/*
 * Entering full screen stretches the pretend window to the display; leaving it keeps that size
 * until SetResolution sets another.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

namespace Engine {

void HeadlessPlatform::SetFullScreen(bool on) {
    fullScreen = on;
    if (on) window = display;
}

void HeadlessPlatform::SetResolution(int width, int height, FullScreenMode mode) {
    window = {width, height};
    fullScreen = mode == FullScreenMode::FullScreenWindow;
}

}  // namespace Engine
