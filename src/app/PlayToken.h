#pragma once

#include <string>
#include <vector>

namespace Zentrel::App {

// One input of the headless play: a direction, undo, restart or a wait of game time; in the
// editor also the entry picked, the cell pointed at, the tools and the editor's keys.
struct PlayToken {
    enum Kind {
        Move,
        Undo,
        Restart,
        Wait,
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
        SandboxToggle,
        PlayPauseClick
    } kind = Move;
    char direction = 0;  // 'U', 'D', 'L', 'R'
    float seconds = 0;
    std::string name;  // Pick: the entry's typeName
    int x = 0, y = 0;  // Cell: the board cell
    std::string text;  // the token as written, for messages

    // Whether the token acts on the editor (edit mode), or on either sandbox mode.
    bool NeedsEditor() const;
    bool NeedsSandbox() const;

    // Tokens separated by commas or spaces: up down left right (or U D L R), undo, restart,
    // wait:S; for the editor pick:KIND, cell:X:Y, brush, eraser, release, playpause, clean:S,
    // minus, plus, sandbox (or click:sandbox), click:playpause. A bad token answers false with a
    // message naming it.
    static bool Parse(const std::string& text, std::vector<PlayToken>& tokens, std::string& error);
};

}  // namespace Zentrel::App
