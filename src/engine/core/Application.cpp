/*
 * Keeps the quit request and hands out the installed platform, or a headless one.
 */
#include "engine/core/Application.h"

#include "engine/platform/headless/HeadlessPlatform.h"

namespace Engine {

void Application::Quit() {
    quitRequested_ = true;
}

HeadlessPlatform& Application::headless() {
    static HeadlessPlatform standIn;
    return standIn;
}

Platform& Application::platform() {
    return platform_ ? *platform_ : headless();
}

void Application::Reset() {
    targetFrameRate = -1;
    vSyncCount = 1;
    quitRequested_ = false;
    headless() = HeadlessPlatform();
}

}  // namespace Engine
