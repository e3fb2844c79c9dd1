#include "engine/platform/sdl/SdlNativeWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Engine {

bool SdlNativeWindow::Bounds(SDL_Window* window, Rect& out) {
    if (!window) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
        // A window manager's frame makes the window's own position relative to the frame.
        Window child;
        if (!XTranslateCoordinates(display, info.info.x11.window, attributes.root, 0, 0, &out.x,
                                   &out.y, &child))
            return false;
        out.width = attributes.width;
        out.height = attributes.height;
        return true;
    }
#endif
    SDL_GetWindowPosition(window, &out.x, &out.y);
    SDL_GetWindowSize(window, &out.width, &out.height);
    return true;
}

}  // namespace Engine
