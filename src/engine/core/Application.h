#pragma once

#include <string>

#include "engine/core/Platform.h"

namespace Engine {

class HeadlessPlatform;

// What the game asks of the platform: frame pacing, the display and the window, the pointer,
// quitting and links. The window backend installs its Platform and reads the pacing; without one
// (headless runs, tests) a HeadlessPlatform stands in and records the requests.
class Application {
public:
    static inline int targetFrameRate = -1;  // -1: the platform default
    static inline int vSyncCount = 1;        // 1: present on every display refresh

    static void Quit();
    static bool quitRequested() { return quitRequested_; }
    static void OpenURL(const std::string& url) { platform().OpenURL(url); }
    static std::string ClipboardText() { return platform().ClipboardText(); }
    static bool SetClipboardText(const std::string& text) {
        return platform().SetClipboardText(text);
    }
    static void SetFullScreen(bool fullScreen) { platform().SetFullScreen(fullScreen); }
    static bool fullScreen() { return platform().IsFullScreen(); }
    static Resolution currentResolution() { return platform().CurrentResolution(); }
    static void SetResolution(int width, int height, FullScreenMode mode) {
        platform().SetResolution(width, height, mode);
    }
    // The system's mouse pointer over the window: shown while the mouse is in use.
    static void SetCursorVisible(bool visible) { platform().SetCursorVisible(visible); }
    static bool cursorVisible() { return platform().IsCursorVisible(); }

    // The window backend's platform; null goes back to the stand-in. Not owned.
    static void SetPlatform(Platform* platform) { platform_ = platform; }
    static Platform& platform();
    // The stand-in, fresh at every Reset.
    static HeadlessPlatform& headless();
    static void Reset();

private:
    static inline bool quitRequested_ = false;
    static inline Platform* platform_ = nullptr;
};

}  // namespace Engine
