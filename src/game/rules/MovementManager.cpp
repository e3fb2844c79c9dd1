#include "game/rules/MovementManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "game/board/Finder.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/input/InputManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/Character.h"
#include "game/services/AchievementManager.h"
#include "game/services/LevelRecords.h"
#include "game/services/SolutionReplay.h"
#include "game/utils/DebugUtils.h"

using Engine::Vec2;

namespace Zentrel {

void MovementManager::Start() {
    Engine::Ref<MovementManager> self(this);
    inputSubscription_ = InputManager::OnMove.Subscribe([self](Vec2 d) {
        // A best solution playing itself back has the board; the player's turns wait for it.
        if (self && !SolutionReplay::IsRunning()) self->Move(d);
    });
}

void MovementManager::OnDestroy() {
    InputManager::OnMove.Unsubscribe(inputSubscription_);
}

void MovementManager::Init(int moveCount, bool reversedLevel) {
    move = moveCount;
    reversed = reversedLevel;
    leftCharacter = nullptr;
    rightCharacter = nullptr;
    for (auto& c : Finder::allCharacters)
        if (c && c->Position2D().x < 0) {
            leftCharacter = c;
            break;
        }
    for (auto& c : Finder::allCharacters)
        if (c && c->Position2D().x > 0) {
            rightCharacter = c;
            break;
        }
    Halvek::Utils::DebugUtils::LogReady(">MovementManager.Init()</color>");
}

void MovementManager::Move(Vec2 direction) {
    if (LevelAnimation::isLevelLoading || Director::gameMode == GameMode::SandboxEdit || move <= 0)
        return;
    // A dead character ends the attempt until undo or restart brings it back.
    for (auto& c : Finder::allCharacters)
        if (c && (c->moving || !c->IsAlive())) return;
    if (leftCharacter) leftCharacter->Move(direction, movementSettings);
    if (rightCharacter)
        rightCharacter->Move(reversed ? Vec2{-direction.x, -direction.y} : direction,
                             movementSettings);
    if (Director::instance)
        Director::instance->SaveUndo(move, leftCharacter ? leftCharacter->Position2D() : Vec2{},
                                     rightCharacter ? rightCharacter->Position2D() : Vec2{});
    AddMove(-1);
    OnMove.Invoke(direction);
    // The shipped levels' achievements: a pack's levels are numbered within the pack, and while
    // a generated level is played the number is still the shipped level left.
    if (LevelRecords::Played().Shipped()) {
        if (LevelManager::levelIndex == 1) AchievementManager::Achieve(1);
        if (LevelManager::levelIndex == 71) AchievementManager::Achieve(7);
    }
}

void MovementManager::Move(Character& character, Vec2 direction) {
    character.Move(direction, movementSettings);
}

void MovementManager::AddMove(int add) {
    move += add;
    if (heartContainer) heartContainer->SetMoveSprites(move);
}

void MovementManager::SetMove(int value) {
    move = value;
    if (heartContainer) heartContainer->SetMoveSprites(value);
}

void MovementManager::PlaceCharacter(Character* c, Vec2 position) {
    if (!c) return;
    c->ResetCharacter();
    c->transform().SetPosition({position.x, position.y, 0});
    c->ClearTrailer();
}

void MovementManager::SetLeftCharacter(Vec2 position) {
    PlaceCharacter(leftCharacter.Get(), position);
}

void MovementManager::SetRightCharacter(Vec2 position) {
    PlaceCharacter(rightCharacter.Get(), position);
}

}  // namespace Zentrel
