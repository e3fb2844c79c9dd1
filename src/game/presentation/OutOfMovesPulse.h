#pragma once

#include "engine/core/Component.h"

namespace Zentrel {

class ComponentButton;

// When the attempt can go no further (no moves left, or a character died) and the level is not
// solved, the undo and restart buttons breathe gently between their normal and their hover
// colour, so that the player sees the way on.
class OutOfMovesPulse : public Engine::Component {
public:
    float pulseTime = 1.2f;

    void Update() override;

    // Whether the attempt is stuck: no turn will be accepted until undo or restart.
    static bool AttemptIsOver();

private:
    void Settle(ComponentButton* button);
    bool pulsing_ = false;
};

}  // namespace Zentrel
