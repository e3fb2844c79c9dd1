#pragma once

#include <functional>
#include <string>

namespace Engine {

class SdlInput;
class SdlWindow;

// The window's event pump, for the program's main loop.
class SdlEvents {
public:
    // The desktop keys every window answers, before the game sees them: F11 and Alt+Enter,
    // F12, Ctrl+Q.
    enum class WindowKey { ToggleFullscreen, Screenshot, Quit };

    // Hands every pending event to the window, or else to the input; answers false once the
    // player asked to quit. A desktop key goes to `onKey` (when given) and not to the game.
    static bool Pump(SdlWindow& window, SdlInput& input,
                     const std::function<void(WindowKey)>& onKey = {});
    // While the window is hidden or minimised, sleeps on its events, handing each on as Pump
    // does, until it shows again, the player asks to quit, or `timeoutMs` pass (negative: no
    // limit). Answers whether it slept: the time asleep is then no frame's time, and the game goes
    // on where it was.
    static bool SleepWhileHidden(SdlWindow& window, SdlInput& input, bool& running,
                                 const std::function<void(WindowKey)>& onKey = {},
                                 int timeoutMs = -1);
};

}  // namespace Engine
