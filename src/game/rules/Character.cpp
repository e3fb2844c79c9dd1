#include "game/rules/Character.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/board/GridSystem.h"
#include "game/rules/BoardHost.h"
#include "game/rules/Interactable.h"
#include "game/rules/Jumper.h"
#include "game/rules/Portal.h"
#include "game/rules/Transporter.h"
#include "game/rules/Wall.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/VectorUtils.h"

using Engine::GridXY;
using Engine::TransformTweens;
using Engine::Vec2;
using Engine::Vec3;
using Halvek::Utils::DebugUtils;
using Halvek::Utils::VectorUtils;

namespace Zentrel {

void Character::Init(Vec2 position) {
    Entity::Init(position);
    const Engine::Rgba tint = side < 0 ? leftTint : rightTint;
    for (auto& r : spriteRenderers) {
        if (!r) continue;
        r->color = tint;
        if (!rightSprite.empty() && (r->sprite == leftSprite || r->sprite == rightSprite))
            r->sprite = side < 0 ? leftSprite : rightSprite;
    }
    if (trailRenderer) trailRenderer->color = tint;
    if (particles) particles->color = tint;
}

Vec2 Character::GetStopPoint(Vec2 d) const {
    Vec2 p = Position2D();
    const GridXY start = GridSystem::GetXY(p);
    // A character off the board (a level that puts it on a cropped cell) stays where it is.
    if (!GridSystem::GetCellData(start)) return p;
    // The walk ends at the first missing cell at the latest; the cap only guards a broken board.
    for (int step = 0; step < 64; ++step) {
        CellData* cell = GridSystem::GetCellData(p);
        if (!cell) {
            DebugUtils::Log("Out of Grids!");
            return p - d;
        }
        GridEntity* e = GridSystem::GetEntity(cell);
        const bool inStartCell = GridXY{cell->x, cell->y} == start;
        if (auto* wall = dynamic_cast<Wall*>(e)) {
            DebugUtils::Log("Wall!");
            const bool canEnter = wall->CanEnter(d), canExit = wall->CanExit(d);
            if (inStartCell) {
                if (!canExit) return p;
            } else {
                if (!canEnter) return p - d;
                if (!canExit) return p;
            }
        }
        if (!inStartCell && dynamic_cast<Portal*>(e)) {
            DebugUtils::Log("Out of Grids!");
            return p;
        }
        p += d;
    }
    return p;
}

void Character::Move(Vec2 direction, const CharacterSettings& settings) {
    const Vec2 target = VectorUtils::RoundToNearestHalf(GetStopPoint(direction));
    const Vec2 here = VectorUtils::RoundToNearestHalf(Position2D());
    if (target == here && dynamic_cast<Jumper*>(GridSystem::GetEntity(Position2D()))) {
        moving = false;
        return;
    }
    MoveTo(target, direction, settings);
}

void Character::MoveTo(Vec2 target, Vec2 direction, const CharacterSettings& settings) {
    moving = true;
    sweepCell_ = GridSystem::GetXY(Position2D());
    sweepStep_ = GridXY{static_cast<int>(std::lround(direction.x)),
                        static_cast<int>(std::lround(direction.y))};
    sweepStarted_ = false;
    if (target != VectorUtils::RoundToNearestHalf(Position2D()))
        if (BoardHost* host = BoardHost::current) host->PlaySound(interactSFX, side);
    if (scaleResetTween) scaleResetTween->Complete();
    transform().SetLocalScale({1, 1, 0});
    if (trailRenderer) {
        trailRenderer->startWidth = 0.6f;
        trailRenderer->Clear();
    }
    Engine::Ref<Character> self(this);
    const CharacterSettings s = settings;
    moveTween = TransformTweens::Move(transform(), Vec3(target.x, target.y, 0), s.movementSpeed);
    // The slide, its squash and its recovery are stepped with the physics, so that what a slide
    // touches is the same at every frame rate.
    moveTween->SetSpeedBased()
        .SetEase(s.movementEase)
        .SetUpdate(Engine::UpdateType::Fixed)
        .OnStart([self, direction, s] {
            if (self) self->ScaleDuringMove(direction, s);
        })
        .OnUpdate([self] {
            if (self) self->CheckInteractable();
        })
        .OnComplete([self, direction, s] {
            if (!self) return;
            Character& c = *self;
            if (c.scaleTween) c.scaleTween->Kill();
            c.scaleResetTween =
                TransformTweens::Scale(c.transform(), {1, 1, 0}, s.scaleResetDuration);
            c.scaleResetTween->SetEase(s.scaleResetEase, s.scaleResetEaseOvershoot)
                .SetUpdate(Engine::UpdateType::Fixed)
                .OnUpdate([self, direction] {
                    if (self) self->UpdateTrailRendererWidth(direction);
                });
            c.moving = false;
            c.CheckTransporter();
        });
}

void Character::LateUpdate() {
    // The squash is the one scale that differs between the axes (the cascades scale evenly).
    const Vec3 s = transform().localScale();
    const bool hide = BoardHost::current && BoardHost::current->ReducedMotion() && s.x != s.y;
    for (auto& r : spriteRenderers)
        if (r) r->unscaled = hide;
}

void Character::ScaleDuringMove(Vec2 d, const CharacterSettings& s) {
    Engine::Ref<Character> self(this);
    scaleTween = TransformTweens::Scale(
        transform(), {0.75f * std::fabs(d.x), 0.75f * std::fabs(d.y), 0}, s.scaleSpeed);
    scaleTween->SetSpeedBased().SetEase(s.scaleEase).SetUpdate(Engine::UpdateType::Fixed).OnUpdate([self, d] {
        if (self) self->UpdateTrailRendererWidth(d);
    });
}

void Character::UpdateTrailRendererWidth(Vec2 direction) {
    if (!trailRenderer) return;
    Vec2 r = VectorUtils::RoundVector(direction);
    Vec3 scale = transform().localScale();
    trailRenderer->startWidth = 0.6f * (r.x == 0 ? scale.x : scale.y);
}

void Character::CheckInteractable() {
    // Every cell the centre has entered since the last step is touched, in the order of the
    // slide, so that a fast slide or a long frame never skips a pickup.
    auto touch = [](GridXY cell) {
        if (auto* pickup = dynamic_cast<Interactable*>(GridSystem::GetEntity(cell.x, cell.y)))
            pickup->Interact();
    };
    const GridXY here = GridSystem::GetXY(Position2D());
    if (!sweepStarted_) {
        sweepStarted_ = true;
        touch(sweepCell_);
    }
    // A slide runs along one axis; the cap only guards a position that jumped off that line.
    for (int step = 0; step < 32 && sweepCell_ != here; ++step) {
        sweepCell_ = GridXY{sweepCell_.x + sweepStep_.x, sweepCell_.y + sweepStep_.y};
        touch(sweepCell_);
        if (!alive_ || !moving) break;
    }
}

void Character::CheckTransporter() {
    if (auto* t = dynamic_cast<Transporter*>(GridSystem::GetEntity(Position2D()))) t->Transport(*this);
}

void Character::ClearTrailer() {
    if (trailRenderer) trailRenderer->Clear();
}

void Character::SetColliderEnabled(bool on) {
    if (boxCollider) boxCollider->SetEnabled(on);
}

void Character::Kill() {
    alive_ = false;
    // A dead piece is not sliding any more: nothing that waits for the slides to end waits for
    // it. The move driver refuses turns while a character is dead.
    moving = false;
    SetColliderEnabled(false);
    TransformTweens::Kill(transform());
    ClearTrailer();
    SetSpritesVisible(false);
    if (particles) particles->Play();
}

void Character::ResetCharacter() {
    if (scaleTween) scaleTween->Kill();
    if (scaleResetTween) scaleResetTween->Kill();
    if (moveTween) moveTween->Kill();
    transform().SetLocalScale({1, 1, 0});
    SetSpritesVisible(true);
    moving = false;
    alive_ = true;
    SetColliderEnabled(true);
    if (particles) particles->Stop(true);
}

void Character::MakeUninteractable() { SetColliderEnabled(false); }

void Character::OnDestroy() { TransformTweens::Kill(transform()); }

}  // namespace Zentrel
