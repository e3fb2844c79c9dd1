#pragma once

#include <string>
#include <vector>

namespace Zentrel::App {

// One input of the headless play: a direction, undo, restart, a wait of game time, the menu key,
// the confirm key, a pointer click (or hold) on a named on-screen button, the main menu's editor
// toggle, one small input from a kind of device, and in the editor the entry picked, the cell
// pointed at, the tools and the editor's keys, and a share code put on the clipboard and pasted.
struct PlayToken {
    enum Kind {
        Move,
        Undo,
        Restart,
        Wait,
        Menu,
        Submit,
        Click,
        Sandbox,
        Redo,
        Hint,
        // any key or pad button, by its control name (the settings page waits for one)
        Key,
        Pad,
        Device,
        // the editor's
        Pick,
        Cell,
        Brush,
        Eraser,
        Release,
        PlayPause,
        Clean,
        Minus,
        Plus,
        Paste
    } kind = Move;
    // Where a token can act: anywhere, only in the editor (SandboxEdit), or in the editor and its
    // play-test.
    enum class Needs { Anything, Editor, Sandbox } needs = Needs::Anything;
    char direction = 0;  // 'U', 'D', 'L', 'R'
    float seconds = 0;   // wait:S, clean:S, and how long hold:NAME:S keeps the pointer down
    std::string button;  // click: and hold:, a name of Buttons()
    std::string name;    // pick: the entry's typeName; key: and pad: the control; device: its
                         // kind; paste: the code
    int x = 0, y = 0;    // cell: the board cell
    std::string text;    // the token as written, for messages

    // An on-screen button that click: and hold: can press: its name in tokens and the name of its
    // object in the scene. Every screen adds its buttons here.
    struct ButtonName {
        const char* token;
        const char* objectName;
    };
    static const std::vector<ButtonName>& Buttons();
    // The pad controls pad:NAME can press.
    static const std::vector<const char*>& PadControls();
    // The token name of a scene object's button, or nullptr.
    static const char* TokenNameOf(const std::string& objectName);

    // Tokens separated by commas or spaces, each a word of the table in PlayToken.cpp (up down
    // left right or U D L R, undo, restart, wait:S, menu, submit, click:NAME, hold:NAME:S,
    // sandbox, redo, hint, key:NAME, pad:NAME, device:KIND; for the editor pick:KIND, cell:X:Y,
    // brush, eraser, release, playpause, clean:S, minus, plus, paste:CODE). A bad token answers
    // false with a message naming it.
    static bool Parse(const std::string& text, std::vector<PlayToken>& tokens, std::string& error);
};

}  // namespace Zentrel::App
