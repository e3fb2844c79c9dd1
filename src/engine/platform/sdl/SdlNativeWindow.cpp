#include "engine/platform/sdl/SdlNativeWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Engine {

bool SdlNativeWindow::Size(SDL_Window* window, int& width, int& height) {
    if (!window) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
            return false;
        width = attributes.width;
        height = attributes.height;
        return true;
    }
#endif
    SDL_GetWindowSize(window, &width, &height);
    return true;
}

}  // namespace Engine
