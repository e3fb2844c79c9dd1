#pragma once

#include "engine/core/GridXY.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/board/Entity.h"
#include "game/rules/CharacterSettings.h"

namespace Zentrel {

// The player's piece, one per half. It slides until a wall, the board's edge or a portal stops it,
// touching the pickups on its way, and hands over to a transporter where it ends.
class Character : public Entity {
public:
    bool moving = false;
    Engine::Ref<Engine::BoxCollider2D> boxCollider;
    Engine::Ref<Engine::TrailRenderer> trailRenderer;
    Engine::Ref<Engine::ParticleSystem> particles;
    Engine::TweenPtr scaleTween;
    Engine::TweenPtr scaleResetTween;
    Engine::TweenPtr moveTween;
    // The colour of the piece and its trail in the left and the right half.
    Engine::Rgba leftTint{};
    Engine::Rgba rightTint{};
    // The two characters differ in shape too, not only in colour: the right one's sprite
    // replaces the left one's (empty: both alike).
    std::string leftSprite, rightSprite;

    void Init(Engine::Vec2 position) override;

    // Where a slide in this direction ends.
    Engine::Vec2 GetStopPoint(Engine::Vec2 direction) const;
    void Move(Engine::Vec2 direction, const CharacterSettings& settings);
    void ClearTrailer();
    void Kill();
    void ResetCharacter();
    void MakeUninteractable();
    bool IsAlive() const { return alive_; }

    void OnDestroy() override;
    // With reduced motion the squash still scales the object (and so its collider) on the same
    // clock, but is not drawn.
    void LateUpdate() override;

private:
    void MoveTo(Engine::Vec2 target, Engine::Vec2 direction, const CharacterSettings& settings);
    void ScaleDuringMove(Engine::Vec2 direction, const CharacterSettings& settings);
    void UpdateTrailRendererWidth(Engine::Vec2 direction);
    void CheckInteractable();
    void CheckTransporter();
    void SetColliderEnabled(bool on);

    bool alive_ = true;
    // The slide's sweep of pickups: the last cell touched and the step along the slide.
    Engine::GridXY sweepCell_{};
    Engine::GridXY sweepStep_{};
    bool sweepStarted_ = false;
};

}  // namespace Zentrel
