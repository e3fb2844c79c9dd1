#pragma once

#include <string>

namespace Zentrel::App {

// The running game's state as it is read from outside: the play command's lines, the test
// harness and the page around a browser's game all read it here, from the scene that is
// running, whichever loop steps it.
class GameStateReport {
public:
    // Nothing moves: no character moving, no level loading, no tween of a board piece, no
    // attempt being played back, no hint being searched.
    static bool IsSettled();
    // The state as one JSON object (the play command's line).
    static std::string Json(bool settled);
    // What decides the future of the attempt, as text: the budget, the diamonds, the characters
    // (where, alive) and every piece (where, turned how, in its cell, shown). Two states with the
    // same key play on alike.
    static std::string Key();
};

}  // namespace Zentrel::App
