#pragma once

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/board/IRotatable.h"
#include "game/rules/Enemy.h"

namespace Zentrel {

// Shuttles between two neighbouring cells: on every accepted turn it steps one cell against the
// way it points and turns around. Touching it kills a character.
class Triangle : public Enemy, public IRotatable {
public:
    static constexpr int kTriangleTroubleAchievement = 6;

    const Engine::Template* enemyLine = nullptr;
    Engine::Ref<Engine::GameObject> connectedEnemyLine;
    float moveTime = 0.16f;
    Engine::Ease moveEase = Engine::Ease::InOutQuad;
    float rotateTime = 0.14f;
    Engine::Ease rotateEase = Engine::Ease::OutQuad;
    Engine::Vec2 resetPosition{};
    Engine::Vec3 resetRotation{};
    Engine::TweenPtr movementSequence;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    void Move(Engine::Vec2 direction);
    void OnInteract(Engine::Transform& collision) override;
    virtual void UndoMove();
    virtual void ResetEnemy();
    void DestroyObject() override;
    void RotateEnemyLine();
    void SetResetProperties();

    // The way it points: its local +y axis.
    Engine::Vec2 Up() const;

private:
    // Back on the cell centre it is nearest to, its angle within a turn: a step is relative, so
    // without this the float error of every step and undo would add up and move it off its cell.
    void SnapToCell();

    size_t moveSubscription_ = 0;
};

}  // namespace Zentrel
