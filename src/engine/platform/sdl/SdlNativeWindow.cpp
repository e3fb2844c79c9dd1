#include "engine/platform/sdl/SdlNativeWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace Engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

bool x11Failed = false;
int NoteX11Error(Display*, XErrorEvent*) {
    x11Failed = true;
    return 0;
}

// A property of a window as a list of 32-bit items (atoms, windows); empty when it has none or
// the window is gone (a window manager that died leaves its properties on the root behind).
std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return items;
    XSync(display, False);
    x11Failed = false;
    auto previous = XSetErrorHandler(NoteX11Error);
    Atom actualType;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 4096, False, type,
                                          &actualType, &format, &count, &after, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (status == Success && !x11Failed && data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

}  // namespace
#endif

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

bool SdlNativeWindow::ManagerMakesFullScreen(SDL_Window* window) {
    if (!window) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        const Window root = DefaultRootWindow(display);
        // A running manager names a window of its own on the root, and names it on itself too.
        const auto check = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        if (check.empty() ||
            Property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != check)
            return false;
        const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
        for (unsigned long atom : Property(display, root, "_NET_SUPPORTED", XA_ATOM))
            if (fullScreen != None && atom == fullScreen) return true;
        return false;
    }
#endif
    return true;
}

}  // namespace Engine
