#pragma once

#include <string>
#include <vector>

namespace Zentrel::App {

// One input of the headless play: a direction, undo, restart, a wait of game time, the menu key,
// the confirm key, or a pointer click (or hold) on a named on-screen button.
struct PlayToken {
    enum Kind { Move, Undo, Restart, Wait, Menu, Submit, Click, Redo, Hint } kind = Move;
    char direction = 0;  // 'U', 'D', 'L', 'R'
    float seconds = 0;   // wait:S, and how long hold:NAME:S keeps the pointer down
    std::string button;  // click: and hold:, a name of Buttons()

    // An on-screen button that click: and hold: can press: its name in tokens and the name of its
    // object in the scene. Every screen adds its buttons here.
    struct ButtonName {
        const char* token;
        const char* objectName;
    };
    static const std::vector<ButtonName>& Buttons();
    // The token name of a scene object's button, or nullptr.
    static const char* TokenNameOf(const std::string& objectName);

    // Tokens separated by commas or spaces: up down left right (or U D L R), undo, restart,
    // wait:S, menu, submit, click:NAME, hold:NAME:S, redo, hint. A bad token answers false with a
    // message naming it.
    static bool Parse(const std::string& text, std::vector<PlayToken>& tokens, std::string& error);
};

}  // namespace Zentrel::App
