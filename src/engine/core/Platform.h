#pragma once

#include <string>

namespace Engine {

// A display mode or a window size, in screen points.
struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

enum class FullScreenMode {
    FullScreenWindow,  // a borderless window over the whole display
    Windowed
};

// What the game asks of the system it runs on, beyond drawing, sound and input: the display and
// the window, the system's pointer, the system's handler for links and its clipboard. The window
// backend implements it; headless runs use a stand-in that only records the requests
// (Application's default).
class Platform {
public:
    virtual ~Platform() = default;

    // The display's current mode, whatever the window's size.
    virtual Resolution CurrentResolution() const = 0;
    virtual bool IsFullScreen() const = 0;
    // Full screen at the display's resolution, or back to a window of the size it had.
    virtual void SetFullScreen(bool fullScreen) = 0;
    // A window of that size, or full screen at that resolution.
    virtual void SetResolution(int width, int height, FullScreenMode mode) = 0;
    // Opens the link with the system's handler (the browser).
    virtual void OpenURL(const std::string& url) = 0;
    // Shows or hides the system's mouse pointer over the window.
    virtual void SetCursorVisible(bool visible) = 0;
    virtual bool IsCursorVisible() const = 0;
    // The text on the system's clipboard; empty when it holds none.
    virtual std::string ClipboardText() const = 0;
    // Puts text on the system's clipboard; false when the system refuses it.
    virtual bool SetClipboardText(const std::string& text) = 0;
};

}  // namespace Engine
