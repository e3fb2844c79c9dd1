#pragma once

#include <string>
#include <vector>

namespace Zentrel::App {

// One input of the headless play: a direction, undo, restart or a wait of game time.
struct PlayToken {
    enum Kind { Move, Undo, Restart, Wait } kind = Move;
    char direction = 0;  // 'U', 'D', 'L', 'R'
    float seconds = 0;

    // Tokens separated by commas or spaces: up down left right (or U D L R), undo, restart,
    // wait:S. A bad token answers false with a message naming it.
    static bool Parse(const std::string& text, std::vector<PlayToken>& tokens, std::string& error);
};

}  // namespace Zentrel::App
