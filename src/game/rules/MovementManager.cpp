/*
 * Runs the turns: a direction goes through Move, which checks that a turn may start, slides both
 * characters, saves the undo state, takes a move and raises OnMove for the listeners. Init has to
 * pick the two characters first. After that the count changes through AddMove and SetMove, which
 * also refresh the display.
 */
#include "game/rules/MovementManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "game/board/Finder.h"
#include "game/rules/BoardHost.h"
#include "game/rules/Character.h"
#include "game/rules/UndoManager.h"
#include "game/utils/DebugUtils.h"

using Engine::Vec2;

namespace Zentrel {

void MovementManager::Start() {
    if (!directions) return;
    Engine::Ref<MovementManager> self(this);
    // Kept apart from the public field, so that OnDestroy leaves the event that was joined here
    // even if directions has changed since.
    subscribed_ = directions;
    inputSubscription_ = directions->Subscribe([self](Vec2 d) {
        if (self && !(self->directionsHeld && self->directionsHeld())) self->Move(d);
    });
}

void MovementManager::OnDestroy() {
    if (subscribed_) subscribed_->Unsubscribe(inputSubscription_);
}

void MovementManager::Init(int moveCount, bool reversedLevel) {
    move = moveCount;
    reversed = reversedLevel;
    leftCharacter = nullptr;
    rightCharacter = nullptr;
    // The sign of x decides the side and the first match wins; a character at exactly x = 0 is
    // taken for neither.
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
    BoardHost* host = BoardHost::current;
    if ((host && (host->LevelLoading() || host->Editing())) || move <= 0) return;
    // A dead character ends the attempt until undo or restart brings it back.
    for (auto& c : Finder::allCharacters)
        if (c && (c->moving || !c->IsAlive())) return;
    if (leftCharacter) leftCharacter->Move(direction, movementSettings);
    if (rightCharacter)
        rightCharacter->Move(reversed ? Vec2{-direction.x, -direction.y} : direction,
                             movementSettings);
    // Saved before the move is paid for: with 3 moves left the snapshot holds 3, and the count
    // then drops to 2.
    if (undoManager)
        undoManager->SaveUndo(move, leftCharacter ? leftCharacter->Position2D() : Vec2{},
                              rightCharacter ? rightCharacter->Position2D() : Vec2{});
    AddMove(-1);
    OnMove.Invoke(direction);
    if (host) host->TurnTaken();
}

// Slides one character for a jumper or portal. It makes no checks, saves no undo, costs no move
// and raises no OnMove, so the launch belongs to the turn that led to it.
void MovementManager::Move(Character& character, Vec2 direction) {
    character.Move(direction, movementSettings);
}

void MovementManager::AddMove(int add) {
    move += add;
    if (showMoves) showMoves(move);
}

void MovementManager::SetMove(int value) {
    move = value;
    if (showMoves) showMoves(value);
}

void MovementManager::PlaceCharacter(Character* c, Vec2 position) {
    if (!c) return;
    c->ResetCharacter();
    c->transform().SetPosition({position.x, position.y, 0});
    // Cleared after the jump, so that no trail stretches from the old place to the new one.
    c->ClearTrailer();
}

void MovementManager::SetLeftCharacter(Vec2 position) {
    PlaceCharacter(leftCharacter.Get(), position);
}

void MovementManager::SetRightCharacter(Vec2 position) {
    PlaceCharacter(rightCharacter.Get(), position);
}

}  // namespace Zentrel
