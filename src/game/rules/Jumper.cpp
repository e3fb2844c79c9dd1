/*
 * Launches a character that lands on the jumper: a fixed-clock sequence charges the spring, plays
 * the sound, hands the character to the movement manager's single-character Move and then releases
 * the spring. Init ties the jumper to a wall lock right behind it, if there is one. Disabling
 * takes the jumper out of its cell, and enabling goes through Init again.
 */
#include "game/rules/Jumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Tweens.h"
#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/rules/BoardHost.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/rules/WallInteractable.h"
#include "game/utils/VectorUtils.h"

using Engine::TransformTweens;
using Engine::Vec2;

namespace Zentrel {

void Jumper::Init(Vec2 /*position*/) {
    // The jumper stands on its cell's back border; its cell is half a cell along the facing.
    const Vec2 c = Position2D() + Facing() * 0.5f;
    GridEntity::Init(c);
    // The cell behind the border: a jumper at (1, 0.5) facing +x has its own cell at (1.5, 0.5)
    // and looks for a lock at (0.5, 0.5). Both positions are rounded, so that float error does not
    // hide a match.
    const Vec2 back = Halvek::Utils::VectorUtils::RoundToNearestHalf(c - Facing());
    for (WallInteractable* lock : Engine::Runtime::scene().FindObjectsOfType<WallInteractable>()) {
        if (Halvek::Utils::VectorUtils::RoundToNearestHalf(lock->Position2D()) == back) {
            connectedWallInteractable = lock;
            lock->AddTransporter(*this);
            break;
        }
    }
}

void Jumper::Transport(Character& character) {
    // Set for the charge too, before there is a slide, so that MovementManager refuses a new turn
    // while the character waits on the spring.
    character.moving = true;
    // A jumper drawn without its head and spring (a damaged catalogue) still launches, on the
    // same timing, only without the animation.
    const bool animated =
        spriteRenderers.size() >= 2 && spriteRenderers[0] && spriteRenderers[1];
    // The callbacks run later, so they hold refs and test them before use.
    Engine::Ref<Jumper> self(this);
    Engine::Ref<Character> who(&character);
    auto eased = [](Engine::TweenPtr t, Engine::Ease e) {
        t->SetEase(e);
        return t;
    };
    auto s = Engine::Tweens::Sequence();
    if (animated) {
        Engine::Transform& head = spriteRenderers[0]->transform();
        s->Append(eased(TransformTweens::LocalMoveX(head, 0.415f, chargeTime), chargeEase));
        // Joined, not appended: head and spring move together, so the charge lasts chargeTime, as
        // long as the plain interval below.
        s->Join(eased(Engine::SpriteTweens::Size(*spriteRenderers[1], {1, 1.15f}, chargeTime),
                      chargeEase));
    } else {
        s->AppendInterval(chargeTime);
    }
    s->AppendCallback([self] {
        if (BoardHost* host = BoardHost::current; self && host)
            host->PlaySound(self->interactSFX, self->side);
    });
    s->AppendCallback([self, who] {
        if (self && who && Finder::movementManager)
            Finder::movementManager->Move(*who, self->Facing());
    });
    // Comes after the launch callback, so the spring relaxes while the character is already on its
    // way.
    if (animated) {
        Engine::Transform& head = spriteRenderers[0]->transform();
        s->Append(eased(TransformTweens::LocalMoveX(head, 0.5f, releaseTime), releaseEase));
        s->Join(eased(Engine::SpriteTweens::Size(*spriteRenderers[1], {1, 1}, releaseTime),
                      releaseEase));
    }
    s->SetLink([self] { return static_cast<bool>(self); });
    // On the physics' clock, like the slides it starts.
    s->SetUpdate(Engine::UpdateType::Fixed);
    sequence = s;
}

// Killing the sequence drops a launch that is still pending, which must not fire after a restart.
// The head and spring may be stopped halfway, so they are put by hand into the pose in which a
// release ends.
void Jumper::ResetTransporter() {
    if (sequence) sequence->Kill();
    sequence = nullptr;
    for (size_t i = 0; i < 2 && i < spriteRenderers.size(); ++i) {
        if (!spriteRenderers[i]) continue;
        spriteRenderers[i]->transform().SetLocalPosition({0.5f, 0, 0});
        spriteRenderers[i]->size = {1, 1};
    }
}

// The cell is given up at once while the sprites fade; the object itself stays, so that it can be
// enabled again.
void Jumper::DisableTransporter() {
    enabled_ = false;
    GridSystem::RemoveEntityFromItsCell(*this);
    for (auto& r : spriteRenderers)
        if (r) Engine::SpriteTweens::Fade(*r, 0.0f, 0.1f);
}

void Jumper::EnableTransporter() {
    enabled_ = true;
    Init(Position2D());
    for (auto& r : spriteRenderers)
        if (r) Engine::SpriteTweens::Fade(*r, 1.0f, 0.1f);
}

void Jumper::DestroyObject() {
    // The lock is told before the base class destroys this piece, so that it does not keep a
    // jumper that is gone.
    if (connectedWallInteractable) connectedWallInteractable->RemoveTransporter(*this);
    Transporter::DestroyObject();
}

void Jumper::ResetConnectedWall() {
    if (connectedWallInteractable) connectedWallInteractable->RemoveTransporter(*this);
    connectedWallInteractable = nullptr;
}

}  // namespace Zentrel
