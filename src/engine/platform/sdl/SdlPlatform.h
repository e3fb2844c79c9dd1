#pragma once

#include "engine/core/Platform.h"

namespace Engine {

class SdlWindow;

// The platform of the game's window: the display it stands on, its size and full-screen state,
// the system's pointer, the system's handler for links and the desktop's clipboard.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(SdlWindow& window) : window_(window) {}

    Resolution CurrentResolution() const override;
    bool IsFullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    void SetResolution(int width, int height, FullScreenMode mode) override;
    void OpenURL(const std::string& url) override;
    void SetCursorVisible(bool visible) override;
    bool IsCursorVisible() const override;
    std::string ClipboardText() const override;
    bool SetClipboardText(const std::string& text) override;

private:
    SdlWindow& window_;
};

}  // namespace Engine
