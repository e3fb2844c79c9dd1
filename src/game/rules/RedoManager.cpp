#include "game/rules/RedoManager.h"

#include "engine/core/Time.h"
#include "game/board/Finder.h"
#include "game/rules/BoardHost.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/rules/UndoManager.h"

namespace Zentrel {

namespace {
bool AnyCharacterMoving() {
    for (auto& c : Finder::allCharacters)
        if (c && c->moving) return true;
    return false;
}
bool LevelLoading() {
    return BoardHost::current && BoardHost::current->LevelLoading();
}
}  // namespace

void RedoManager::Start() {
    Engine::Ref<RedoManager> self(this);
    moveSubscription_ = MovementManager::OnMove.Subscribe([self](Engine::Vec2 d) {
        if (self) self->OnTurn(d);
    });
}

void RedoManager::OnDestroy() {
    MovementManager::OnMove.Unsubscribe(moveSubscription_);
    if (restoring_) Engine::Time::SetTimeScale(normalTimeScale_);
}

void RedoManager::OnTurn(Engine::Vec2 direction) {
    turns.push_back(direction);
    if (replaying_) return;
    // A turn of the player's own: what was taken back is gone for good.
    redoableTurns.clear();
    restartedAttempt_.reset();
    if (restoring_) EndRestore();
}

bool RedoManager::Replay(Engine::Vec2 direction) {
    if (!movementManager || !undoManager) return false;
    const std::size_t before = undoManager->undoableMoves.size();
    replaying_ = true;
    movementManager->Move(direction);
    replaying_ = false;
    return undoManager->undoableMoves.size() > before;
}

bool RedoManager::Redo() {
    if (!CanRedo() || AnyCharacterMoving()) return false;
    const Engine::Vec2 direction = redoableTurns.back();
    if (!Replay(direction)) return false;
    redoableTurns.pop_back();
    return true;
}

bool RedoManager::BeforeUndo() {
    if (restoring_) EndRestore();  // an undo during the play-back takes back from where it is
    if (!undoManager) return false;
    if (undoManager->undoableMoves.empty()) {
        if (!restartedAttempt_ || LevelLoading()) return false;
        // Back to the attempt before the restart: its turns are played again from the start.
        Attempt attempt = std::move(*restartedAttempt_);
        restartedAttempt_.reset();
        turns.clear();
        redoableTurns = std::move(attempt.redoableTurns);
        restoreQueue_ = std::move(attempt.turns);
        restoreNext_ = 0;
        restoring_ = true;
        normalTimeScale_ = Engine::Time::timeScale();
        Engine::Time::SetTimeScale(restoreTimeScale);
        return true;
    }
    if (!turns.empty()) {
        redoableTurns.push_back(turns.back());
        turns.pop_back();
    }
    return false;
}

void RedoManager::BeforeRestart() {
    if (restoring_) EndRestore();
    // A restart from the start keeps the attempt it would have brought back.
    if (turns.empty() && restartedAttempt_) return;
    if (turns.empty() && redoableTurns.empty()) return;
    restartedAttempt_ = Attempt{turns, redoableTurns};
    turns.clear();
    redoableTurns.clear();
}

void RedoManager::Clear() {
    if (restoring_) EndRestore();
    turns.clear();
    redoableTurns.clear();
    restartedAttempt_.reset();
}

void RedoManager::EndRestore() {
    restoring_ = false;
    restoreQueue_.clear();
    restoreNext_ = 0;
    Engine::Time::SetTimeScale(normalTimeScale_);
}

void RedoManager::Update() {
    if (!restoring_ || AnyCharacterMoving() || LevelLoading()) return;
    if (restoreNext_ >= restoreQueue_.size()) {
        EndRestore();
        return;
    }
    // A refused turn (the state no longer allows it) ends the play-back where it stands.
    if (!Replay(restoreQueue_[restoreNext_++])) EndRestore();
}

}  // namespace Zentrel
