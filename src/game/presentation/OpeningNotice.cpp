#include "game/presentation/OpeningNotice.h"

#include "game/input/InputState.h"
#include "game/presentation/LevelAnimation.h"
#include "game/services/SolutionReplay.h"
#include "game/state/BoardMessage.h"
#include "game/state/PlayState.h"

namespace Zentrel {

bool OpeningNotice::LevelOpening() {
    return PlayState::mode == GameMode::Game && LevelAnimation::isLevelLoading &&
           Opening::opening && Opening::opening->IsActive() && !Opening::opening->IsComplete();
}

void OpeningNotice::Start() {
    Engine::Ref<OpeningNotice> self(this);
    // The router raises moves on the board only (never while the menu is open).
    moveSubscription_ = InputState::OnMove.Subscribe([self](Engine::Vec2) {
        // A key that stops a best solution playing itself back is no move of the player's.
        if (!self || self->line.empty() || !LevelOpening() || SolutionReplay::IsRunning()) return;
        BoardMessage::Set(kOwner, self->line);
    });
}

void OpeningNotice::LateUpdate() {
    if (!LevelOpening()) BoardMessage::Release(kOwner);
}

void OpeningNotice::OnDestroy() {
    InputState::OnMove.Unsubscribe(moveSubscription_);
    BoardMessage::Release(kOwner);
}

}  // namespace Zentrel
