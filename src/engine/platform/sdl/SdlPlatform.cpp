#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/PageHost.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine {

Resolution SdlPlatform::CurrentResolution() const {
    SDL_Window* w = window_.sdlWindow();
    const int display = w ? SDL_GetWindowDisplayIndex(w) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        // No display mode to read: the window's own size is the best answer there is.
        int width = 0, height = 0;
        if (w) SDL_GetWindowSize(w, &width, &height);
        return {width, height};
    }
    return {mode.w, mode.h};
}

bool SdlPlatform::IsFullScreen() const {
    return window_.fullscreen();
}

void SdlPlatform::SetFullScreen(bool fullScreen) {
    window_.SetFullscreen(fullScreen);
}

void SdlPlatform::SetResolution(int width, int height, FullScreenMode mode) {
    SDL_Window* w = window_.sdlWindow();
    if (!w || width <= 0 || height <= 0) return;
    if (mode == FullScreenMode::Windowed) {
        window_.SetFullscreen(false);
        SDL_SetWindowSize(w, width, height);
        const int display = SDL_GetWindowDisplayIndex(w);
        SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
    } else {
        // The borderless full-screen window takes the display's size whatever the one asked; the
        // window keeps its own to return to.
        window_.SetFullscreen(true);
    }
}

void SdlPlatform::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Write(Log::Level::Warning, "cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlPlatform::IsCursorVisible() const {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

std::string SdlPlatform::ClipboardText() const {
    // SDL answers an empty text, never null, when the clipboard holds none; the text is ours to
    // free.
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

bool SdlPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) {
        PageHost::OfferCopied(text);
        return true;
    }
    Log::Write(Log::Level::Warning,
               std::string("cannot put text on the clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace Engine
