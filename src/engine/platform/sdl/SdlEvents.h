#pragma once

namespace Engine {

class SdlInput;
class SdlWindow;

// The window's event pump, for the program's main loop.
class SdlEvents {
public:
    // Hands every pending event to the window, or else to the input; answers false once the
    // player asked to quit.
    static bool Pump(SdlWindow& window, SdlInput& input);
};

}  // namespace Engine
