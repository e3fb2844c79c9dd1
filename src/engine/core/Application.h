#pragma once

#include <functional>
#include <string>

namespace Engine {

// What the game asks of the platform: frame pacing, full screen, quitting and links. The window
// backend reads the pacing and carries out the requests; headless runs just record them.
class Application {
public:
    static inline int targetFrameRate = -1;  // -1: the platform default
    static inline int vSyncCount = 1;        // 1: present on every display refresh

    static void Quit();
    static bool quitRequested() { return quitRequested_; }
    static void OpenURL(const std::string& url);
    static void SetFullScreen(bool fullScreen);
    static bool fullScreen() { return fullScreen_; }

    // The window backend's handlers.
    static void SetHandlers(std::function<void(const std::string&)> openUrl,
                            std::function<void(bool)> fullScreen);
    static void Reset();

private:
    static inline bool quitRequested_ = false;
    static inline bool fullScreen_ = false;
    static inline std::function<void(const std::string&)> openUrl_;
    static inline std::function<void(bool)> setFullScreen_;
};

}  // namespace Engine
