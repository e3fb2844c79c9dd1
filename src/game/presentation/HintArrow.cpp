/*
 * Asks the hint service anew in every late update instead of keeping a state of its own. A hint
 * with a direction places the arrow; a shown hint without one puts the no-way text on the board's
 * line, and otherwise the text passed on is empty.
 */
#include "game/presentation/HintArrow.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/services/HintService.h"
#include "game/state/BoardMessage.h"

namespace Zentrel {

void HintArrow::LateUpdate() {
    HintService* hints = HintService::instance.Get();
    MovementManager* mover = movementManager.Get();
    const bool shown = hints && hints->shown();
    Character* character = nullptr;
    if (shown && hints->direction() && mover)
        character = hints->movingCharacter() == 0 ? mover->leftCharacter.Get()
                                                  : mover->rightCharacter.Get();
    if (arrow) {
        arrow->SetEnabled(character != nullptr);
        if (character) {
            const Engine::Vec2 d = hints->movingDirection();
            const Engine::Vec2 at = character->Position2D() + d * distance;
            Engine::Transform& t = arrow->transform();
            t.SetPosition({at.x, at.y, 0});
            // atan2 measures from the x axis, so an upward direction (0, 1) becomes 90 degrees;
            // the sprite must therefore point right when unrotated.
            t.SetEulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>});
            // A slow breath in real time, so that a paused or sped-up game pulses alike.
            const float phase = std::fmod(Engine::Time::unscaledTime(), pulseTime) / pulseTime;
            // Runs 0, 1, 0 over one pulse without a jump at the wrap, so the default scale of 0.62
            // swings between about 0.57 and 0.62.
            const float breath = 0.5f - 0.5f * std::cos(phase * 2 * std::numbers::pi_v<float>);
            const float s = scale * (0.92f + 0.08f * breath);
            t.SetLocalScale({s, s, 1});
            const Engine::Rgba& c = hints->movingCharacter() == 0 ? leftColor : rightColor;
            arrow->color = c.WithAlpha(c.a * (0.7f + 0.3f * breath));
        }
    }
    // The board has one line: this one takes its turn there with the others (out of moves).
    BoardMessage::Set(kOwner, shown && !hints->direction() ? noWayText : "");
}

void HintArrow::OnDestroy() {
    BoardMessage::Release(kOwner);
}

}  // namespace Zentrel
