#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"

namespace Engine {
class SpriteRenderer;
}  // namespace Engine

namespace Zentrel {

class MovementManager;

// Shows the hint of the hint service: a soft, slowly pulsing arrow beside the character that
// moves first, pointing the way it goes; or, when no solution is left, the board's line says so
// and what to do about it. It follows the service: a new turn, an undo or a restart takes it away.
class HintArrow : public Engine::Component {
public:
    static constexpr const char* noWayText = "No way through from here: undo or restart";
    static constexpr const char* kOwner = "hint";

    Engine::Ref<Engine::SpriteRenderer> arrow;
    // The board's mover, whose characters the arrow stands beside.
    Engine::Ref<MovementManager> movementManager;
    float distance = 0.72f;
    float scale = 0.62f;
    float pulseTime = 1.1f;
    // Beside the left and the right character.
    Engine::Rgba leftColor{1, 1, 1, 1};
    Engine::Rgba rightColor{1, 1, 1, 1};

    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace Zentrel
