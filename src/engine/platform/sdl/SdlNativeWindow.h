#pragma once

struct SDL_Window;

namespace Engine {

// What the display server itself says of a window, past SDL's own record of it. After a switch to
// full screen that no window manager carried out (there is none, or it knows no full screen), SDL
// records the display's size while the window kept its own; only the server knows the truth.
class SdlNativeWindow {
public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;  // the drawing area, on the screen
    };
    // Read from the server on X11 and from SDL on every other driver (whose record follows the
    // server's answers). Answers false without a window.
    static bool Bounds(SDL_Window* window, Rect& out);
    // Whether a window manager runs that makes windows full screen when asked: on X11 one that
    // proves it runs and names full screen among the states it supports; on every other driver
    // the system itself does it.
    static bool ManagerMakesFullScreen(SDL_Window* window);
};

}  // namespace Engine
