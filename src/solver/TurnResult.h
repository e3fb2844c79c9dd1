#pragma once

#include <cstdint>

#include "solver/State.h"

namespace Zentrel::Solver {

// How a turn ended for the attempt.
enum class TurnOutcome : std::uint8_t {
    Refused,  // not taken: no moves left, a character is dead, or the attempt is over
    Moved,    // both characters came to rest alive; play goes on
    Solved,   // the second diamond was taken
    Killed,   // a triangle touched a character
    Stuck,    // a character never comes to rest: portals or jumpers hand it round for ever
};

struct TurnResult {
    State state;
    TurnOutcome outcome = TurnOutcome::Refused;
};

}  // namespace Zentrel::Solver
