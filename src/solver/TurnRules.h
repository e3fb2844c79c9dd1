#pragma once

#include <vector>

#include "solver/Direction.h"
#include "solver/LevelModel.h"
#include "solver/State.h"

namespace Zentrel::Solver {

// How a turn ended for the attempt.
enum class TurnOutcome : std::uint8_t {
    Refused,    // not taken: no moves left, a character is dead, or the attempt is over
    Moved,      // both characters came to rest; play goes on
    Solved,     // the second diamond was taken before anything could kill
    Killed,     // a triangle may have touched a character
    Stuck,      // a character never comes to rest (portals or jumpers hand it round for
                // ever), or it reached a portal without a partner
    Ambiguous,  // one character's trigger could change the other's turn, depending on speeds
};

struct TurnResult {
    State state;
    TurnOutcome outcome = TurnOutcome::Refused;
};

// One turn of the game, without time. The game moves pieces with speed-based tweens whose
// values the solver does not know, so where the outcome would depend on speeds the turn is
// taken as lost. Only outcomes that hold at every speed count as Moved or Solved:
//
// - Both characters slide at once, the right one the other way in a reversed level. Each stop
//   point is computed when its slide starts; pickups act as the character's centre passes
//   their cells, start and end cells included; then a portal or jumper in the end cell sends
//   the character on, which may chain.
// - Triangles: every turn, each triangle leaves one of its two cells for the other. A
//   character whose path (start cell included) enters either cell may meet it or not,
//   depending on the speeds, so the turn counts as Killed. The colliders are taken to lie
//   inside their cells, so passing a neighbouring cell is safe.
// - The one exception: once a character's own pickups have made the second diamond, the game
//   switches the colliders off, so a triangle further along that same character's path no
//   longer kills. A triangle on the other character's path still does, since which comes
//   first depends on speeds.
// - A trigger opens its half's locks (and takes down the jumpers against them) at once. A lock
//   the other character reads later in the same turn (a new slide's stop point, or the
//   transporter at a slide's end) would see it open or closed depending on speeds; when the
//   answer would differ, the turn is Ambiguous.
class TurnRules {
public:
    // The state at the level's start. A character that starts on a triangle dies at once.
    static State Start(const LevelModel& level);

    // Applies one input to both characters exactly as the game's move driver does.
    static TurnResult Step(const LevelModel& level, const State& state, Direction direction);

    // Plays inputs from the start until one is not a plain move; answers the last turn.
    static TurnResult Play(const LevelModel& level, const std::vector<Direction>& inputs);
};

}  // namespace Zentrel::Solver
