/*
 * Steps a triangle between two cells, one step for each OnMove event, and kills a character that
 * its trigger meets. Move builds a sequence that claims the next cell, slides there, turns by 180
 * degrees and snaps to the cell. UndoMove makes the same step at once, and ResetEnemy goes back to
 * the stored start. All three first complete a running sequence, since they need the triangle at
 * the end of its step.
 */
#include "game/rules/Triangle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/board/GridSystem.h"
#include "game/rules/BoardHost.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/utils/VectorUtils.h"

using Engine::TransformTweens;
using Engine::Vec2;
using Engine::Vec3;

namespace Zentrel {

Vec2 Triangle::Up() const {
    return transform().up();
}

void Triangle::Awake() {
    if (enemyLine && *enemyLine) {
        Vec2 at = Position2D() - Up() * 0.5f;
        connectedEnemyLine = &Engine::Runtime::scene().Instantiate(*enemyLine, {at.x, at.y, 0},
                                                                   transform().eulerAngles());
    }
    SetResetProperties();
}

void Triangle::Start() {
    Engine::Ref<Triangle> self(this);
    moveSubscription_ = MovementManager::OnMove.Subscribe([self](Vec2 d) {
        if (self) self->Move(d);
    });
}

void Triangle::OnDestroy() {
    // The event is static and outlives the triangle, so the subscription has to be ended here.
    MovementManager::OnMove.Unsubscribe(moveSubscription_);
    TransformTweens::Kill(transform());
    if (movementSequence) movementSequence->Kill();
}

void Triangle::Move(Vec2 /*direction*/) {
    // Must come before Up() is read: halfway through the turn the triangle would point in neither
    // of its two directions.
    if (movementSequence) movementSequence->Complete(true);
    Engine::Ref<Triangle> self(this);
    const Vec2 u = Up();
    auto s = Engine::Tweens::Sequence();
    // Claims the target cell before the slide begins; later the position would already have moved
    // and the sum would name another cell.
    s->AppendCallback([self, u] {
        if (self) GridSystem::SetCellData(self->Position2D() - u, *self);
    });
    auto step = TransformTweens::Move(transform(), Vec3(-u.x, -u.y, 0), moveTime);
    step->SetRelative().SetEase(moveEase);
    s->Append(step);
    auto turn = TransformTweens::Rotate(transform(), {0, 0, 180}, rotateTime);
    turn->SetRelative().SetEase(rotateEase);
    s->Append(turn);
    s->AppendCallback([self] {
        if (self) self->SnapToCell();
    });
    s->SetTarget(&transform());
    // Stepped with the physics: whether a step meets a character does not depend on the frame rate.
    s->SetUpdate(Engine::UpdateType::Fixed);
    movementSequence = s;
}

void Triangle::OnTriggerEnter2D(Engine::Collider2D& other) {
    // The character's collider sits on a child of the character.
    Engine::Transform* parent = other.transform().parent();
    if (parent) OnInteract(*parent);
}

void Triangle::OnInteract(Engine::Transform& collision) {
    auto* character = collision.gameObject().GetComponent<Character>();
    if (!character) return;
    character->Kill();
    if (BoardHost* host = BoardHost::current) {
        host->PlaySound(interactSFX, side);
        host->Achieve(kTriangleTroubleAchievement);
    }
}

void Triangle::UndoMove() {
    if (movementSequence) movementSequence->Complete(false);
    const Vec2 u = Up();
    // Subtracting Up also leads back, because the step ended with a turn: from (1.5, 2.5) pointing
    // up it went to (1.5, 1.5) and now points down, so minus (0, -1) gives (1.5, 2.5) again.
    transform().SetPosition(transform().position() - Vec3(u.x, u.y, 0));
    Vec3 e = transform().localEulerAngles();
    e.z += 180;
    transform().SetLocalEulerAngles(e);
    SnapToCell();
    // Register where it stands again: a stale registration would keep a pickup that comes back
    // in that cell off the board.
    GridSystem::SetCellData(Position2D(), *this);
}

// ReplayManager calls this last, after the pickups are back, so that the triangle does not claim a
// cell ahead of them.
void Triangle::ResetEnemy() {
    if (movementSequence) movementSequence->Complete(false);
    transform().SetPosition({resetPosition.x, resetPosition.y, 0});
    transform().SetLocalEulerAngles(resetRotation);
    GridSystem::SetCellData(Position2D(), *this);
}

void Triangle::SnapToCell() {
    const Vec2 p = Halvek::Utils::VectorUtils::RoundToNearestHalf(Position2D());
    transform().SetPosition({p.x, p.y, 0});
    Vec3 e = transform().localEulerAngles();
    // fmod keeps the sign, so a negative angle needs the extra turn: 540 becomes 180, and -90
    // becomes 270.
    e.z = std::fmod(e.z, 360.0f);
    if (e.z < 0) e.z += 360.0f;
    transform().SetLocalEulerAngles(e);
}

void Triangle::DestroyObject() {
    // The line was instantiated as an object of its own, so it is destroyed separately.
    if (connectedEnemyLine) Engine::Runtime::scene().Destroy(connectedEnemyLine.Get());
    Enemy::DestroyObject();
}

// Repeats the placement from Awake after the triangle has been moved or turned: at (1.5, 2.5)
// pointing up, the line lies at (1.5, 2), on the border between its two cells.
void Triangle::RotateEnemyLine() {
    if (!connectedEnemyLine) return;
    Vec2 at = Position2D() - Up() * 0.5f;
    connectedEnemyLine->transform().SetPosition({at.x, at.y, 0});
    connectedEnemyLine->transform().SetEulerAngles(transform().eulerAngles());
}

// Awake stores the first start; if the triangle is placed or turned anew, this must run again or
// ResetEnemy returns it to the old one.
void Triangle::SetResetProperties() {
    resetPosition = Position2D();
    resetRotation = transform().localEulerAngles();
}

}  // namespace Zentrel
