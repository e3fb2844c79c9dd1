#pragma once

#include <string>
#include <vector>

#include "engine/core/Platform.h"

namespace Engine {

// The platform of a run without a window: a display of a chosen resolution with a pretend window
// on it, which starts full screen as the game's window does, with the pointer shown. Links are
// recorded, never opened; the clipboard is a text of its own.
class HeadlessPlatform : public Platform {
public:
    Resolution display{1920, 1080};
    Resolution window{1920, 1080};
    bool fullScreen = true;
    // A display whose window manager never makes a window full screen: asking changes nothing.
    bool refusesFullScreen = false;
    bool cursorVisible = true;
    std::vector<std::string> openedUrls;
    std::string clipboard;

    Resolution CurrentResolution() const override { return display; }
    bool IsFullScreen() const override { return fullScreen; }
    void SetFullScreen(bool on) override;
    void SetResolution(int width, int height, FullScreenMode mode) override;
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void SetCursorVisible(bool visible) override { cursorVisible = visible; }
    bool IsCursorVisible() const override { return cursorVisible; }
    std::string ClipboardText() const override { return clipboard; }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
};

}  // namespace Engine
