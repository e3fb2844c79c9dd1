#include "engine/core/Application.h"

namespace Engine {

void Application::Quit() { quitRequested_ = true; }

void Application::OpenURL(const std::string& url) {
    if (openUrl_) openUrl_(url);
}

void Application::SetFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    if (setFullScreen_) setFullScreen_(fullScreen);
}

void Application::SetHandlers(std::function<void(const std::string&)> openUrl,
                              std::function<void(bool)> fullScreen) {
    openUrl_ = std::move(openUrl);
    setFullScreen_ = std::move(fullScreen);
}

void Application::Reset() {
    targetFrameRate = -1;
    vSyncCount = 1;
    quitRequested_ = false;
}

}  // namespace Engine
