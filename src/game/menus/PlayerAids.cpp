/*
 * Passes a redo or hint request on only when nothing in Resting blocks it and the object that
 * carries it out exists; otherwise the request is dropped, not kept for later.
 */
#include "game/menus/PlayerAids.h"

#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/RedoManager.h"
#include "game/services/HintService.h"
#include "game/services/SolutionReplay.h"

namespace Zentrel {

bool PlayerAids::Resting() {
    return LevelAnimation::isLevelLoading ||
           InputContextState::current == InputContext::UIContext ||
           Director::gameMode == GameMode::SandboxEdit || SolutionReplay::IsRunning();
}

void PlayerAids::Redo() {
    // The director is tested before redoManager because the manager is reached through it.
    if (Resting() || !Director::instance || !Director::instance->redoManager) return;
    Director::instance->redoManager->Redo();
}

void PlayerAids::Hint() {
    if (Resting() || !HintService::instance) return;
    HintService::instance->Request();
}

}  // namespace Zentrel
