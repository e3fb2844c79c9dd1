#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zentrel {

class ComponentButton;

// When the attempt can go no further (no moves left, or a character died) and the level is not
// solved, the undo and restart buttons breathe gently between their normal and their hover
// colour, so that the player sees the way on; out of moves, the board's line says it too, with
// the keys or pad buttons of the device in use.
class OutOfMovesPulse : public Engine::Component {
public:
    static constexpr const char* kOwner = "outOfMoves";

    float pulseTime = 1.2f;
    // "Out of moves: undo or restart", and the same with the keys ({line}, {undo}, {restart}).
    std::string line;
    std::string keysLine;

    void Update() override;
    // The line follows the frame's end: an undo lands in the tween step, after Update.
    void LateUpdate() override;
    void OnDestroy() override;

    // Whether the attempt is stuck: no turn will be accepted until undo or restart.
    static bool AttemptIsOver();
    // Whether the attempt is stuck because its moves are spent: its last turn has ended, without
    // solving the level.
    static bool OutOfMoves();

    // One breath of a button's colour at this moment, in real time; a hovered or pressed button
    // shows its own state.
    static void Breathe(ComponentButton& button, float pulseTime);
    // The button's own colour again.
    static void Settle(ComponentButton* button);

private:
    std::string LineNow() const;

    bool pulsing_ = false;
};

}  // namespace Zentrel
