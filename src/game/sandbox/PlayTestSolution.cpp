/*
 * Watches PlayState::solvedCount and, when it changes during a play-test, stores the turns just
 * played in the edited level, notes them in EditorHistory and saves the level.
 */
#include "game/sandbox/PlayTestSolution.h"

#include "game/flow/Director.h"
#include "game/rules/RedoManager.h"
#include "game/sandbox/EditorHistory.h"
#include "game/services/OwnLevels.h"
#include "game/state/PlayState.h"

namespace Zentrel {

void PlayTestSolution::Update() {
    if (PlayState::solvedCount == solvedSeen_) return;
    // Marked before the checks, so a solve outside play-testing is not picked up later.
    solvedSeen_ = PlayState::solvedCount;
    Director* director = Director::instance.Get();
    if (Director::gameMode != GameMode::SandboxPlay || !director || !director->redoManager ||
        !director->editingGameLevel)
        return;
    GameLevel& level = *director->editingGameLevel;
    const std::vector<Engine::Vec2>& turns = director->redoManager->turns;
    const auto kept = GameLevel::MovesOf(level.designerSolution);
    // A fitting solution of 12 moves stands against 12 or 15 turns and gives way to 9; one that no
    // longer fits gives way to any accepted length.
    if (turns.empty() || turns.size() > GameLevel::kMaxSolutionMoves ||
        (kept && !kept->empty() && kept->size() <= turns.size() &&
         EditorHistory::SolutionFits(level)))
        return;
    level.designerSolution = GameLevel::SolutionOf(turns);
    EditorHistory::NoteSolution(level);
    OwnLevels::Keep(level);
}

}  // namespace Zentrel
