#include "game/services/RecordKeeper.h"

#include <ctime>

#include "engine/core/Time.h"
#include "game/board/GameLevel.h"
#include "game/input/InputContext.h"
#include "game/rules/MovementManager.h"
#include "game/rules/RedoManager.h"
#include "game/services/HintService.h"
#include "game/services/LevelRecords.h"
#include "game/services/SolutionReplay.h"
#include "game/state/LevelSource.h"
#include "game/state/PlayState.h"
#include "game/state/ScreenMotion.h"
#include "solver/Direction.h"

namespace Zentrel {

namespace {

// A level of the game's own set, of the pack being played, or a generated one, on the board.
bool InGameLevel() {
    const int count = LevelSource::InPack() ? LevelSource::PackCount() : PlayState::levelCount;
    return PlayState::mode == GameMode::Game &&
           (LevelSource::Generated() ||
            (PlayState::levelIndex >= 1 && PlayState::levelIndex <= count));
}

// The player's own play: a best solution playing itself back is not counted.
bool Playing() {
    return InGameLevel() && !SolutionReplay::IsRunning();
}

// The board takes moves: no cascade runs and the menu is closed and still.
bool BoardTakesInput() {
    return !ScreenMotion::levelLoading && !ScreenMotion::menuMoving &&
           InputContextState::current == InputContext::GameContext;
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

void RecordKeeper::Start() {
    solvedSeen_ = PlayState::solvedCount;
    Engine::Ref<RecordKeeper> self(this);
    hintSubscription_ = HintService::OnHint.Subscribe([self](std::optional<Solver::Direction>) {
        if (!self || !Playing()) return;
        self->FlushTime();
        ++LevelRecords::Edit(LevelRecords::Played()).hintsUsed;
        LevelRecords::Save();
    });
    moveSubscription_ = MovementManager::OnMove.Subscribe([self](Engine::Vec2) {
        if (self) self->OnTurn();
    });
}

void RecordKeeper::OnDestroy() {
    HintService::OnHint.Unsubscribe(hintSubscription_);
    MovementManager::OnMove.Unsubscribe(moveSubscription_);
    FlushTime();
    LevelRecords::Save();
    if (instance.Get() == this) instance = nullptr;
}

void RecordKeeper::StartAttempt() {
    attemptPending_ = false;
    // Also when a best solution is about to play itself back: its turns count nothing, and the
    // player's first turn after it starts the attempt.
    if (!InGameLevel()) return;
    FlushTime();
    played_ = LevelRecords::Played();
    attemptPending_ = true;
}

void RecordKeeper::ResumeAttempt() {
    attemptPending_ = false;
}

void RecordKeeper::OnTurn() {
    if (!attemptPending_ || !Playing() || played_ != LevelRecords::Played()) return;
    attemptPending_ = false;
    FlushTime();
    ++LevelRecords::Edit(played_).attempts;
    LevelRecords::Save();
}

void RecordKeeper::LeaveLevel() {
    FlushTime();
    LevelRecords::Save();
    played_ = {};
    // A solve of the level left is recorded by now; the count may start again with the next.
    solvedSeen_ = PlayState::solvedCount;
}

void RecordKeeper::FlushTime() {
    if (played_ == RecordId{} || unsavedSeconds_ <= 0) return;
    LevelRecords::Edit(played_).seconds += unsavedSeconds_;
    unsavedSeconds_ = 0;
}

void RecordKeeper::Update() {
    if (!Playing()) {
        solvedSeen_ = PlayState::solvedCount;
        return;
    }
    // The time counts from the level's start until it is solved, while the board takes input.
    if (played_ == LevelRecords::Played() && BoardTakesInput())
        unsavedSeconds_ += Engine::Time::unscaledDeltaTime();
    if (PlayState::solvedCount == solvedSeen_) return;
    solvedSeen_ = PlayState::solvedCount;
    FlushTime();
    LevelRecord& r = LevelRecords::Edit(LevelRecords::Played());
    const std::vector<Engine::Vec2> turns =
        redoManager ? redoManager->turns : std::vector<Engine::Vec2>{};
    const int moves = static_cast<int>(turns.size());
    if (!r.solved) r.firstSolved = Today();
    if (!r.solved || moves < r.fewestMoves) {
        r.fewestMoves = moves;
        r.bestSolution = GameLevel::SolutionOf(turns);
    }
    r.solved = true;
    LevelRecords::Save();
}

double RecordKeeper::SecondsIn(const RecordId& id) const {
    const LevelRecord* r = LevelRecords::Find(id);
    return (r ? r->seconds : 0.0) + (id == played_ ? unsavedSeconds_ : 0.0);
}

bool RecordKeeper::SolvedInFewest(const RecordId& id) const {
    const LevelRecord* r = LevelRecords::Find(id);
    // The shortest solutions known are those of the shipped levels.
    if (!id.Shipped() || !r || !r->solved ||
        static_cast<std::size_t>(id.level) > shortestMoves.size())
        return false;
    const int shortest = shortestMoves[static_cast<std::size_t>(id.level - 1)];
    return shortest > 0 && r->fewestMoves <= shortest;
}

}  // namespace Zentrel
