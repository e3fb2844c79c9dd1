#include "game/sandbox/EditorHistory.h"

#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelAnimation.h"
#include "game/sandbox/EditedLevel.h"
#include "game/sandbox/OwnLevelsPage.h"
#include "game/sandbox/SandboxManager.h"
#include "game/services/OwnLevels.h"

namespace Zentrel {

void EditorHistory::Clear() {
    steps_.clear();
    at_ = 0;
    solutionBoard_.reset();
    changed_ = true;
}

bool EditorHistory::Acting() {
    // A board being drawn on, one still opening, or one under the "My levels" page, is not a
    // state to take or to leave.
    return Director::instance && Director::gameMode == GameMode::SandboxEdit &&
           !LevelAnimation::isLevelLoading &&
           InputContextState::current == InputContext::GameContext &&
           SandboxManager::interactionMode() == InteractionMode::None &&
           !(OwnLevelsPage::instance && OwnLevelsPage::instance->IsOpen());
}

void EditorHistory::Poll() {
    if (!Acting()) return;
    FillFile(OwnLevels::Current());
    const HeartContainer* hearts = HeartContainer::instance.Get();
    if (!changed_ && !steps_.empty() && hearts &&
        hearts->GetActiveMoveCount() == steps_[at_].level.moveCount &&
        SandboxManager::reversed() == steps_[at_].level.reversed)
        return;
    changed_ = false;
    std::optional<GameLevel> now = Director::instance->EditedLevelNow();
    if (!now) return;
    if (!now->designerSolution.empty() && !SolutionFits(*now)) {
        // A solution belongs to the board it solved.
        now->designerSolution.clear();
        if (Director::instance->editingGameLevel)
            Director::instance->editingGameLevel->designerSolution.clear();
    }
    Record(*now);
}

void EditorHistory::NoteSolution(const GameLevel& level) {
    solutionBoard_ = level;
}

bool EditorHistory::SolutionFits(const GameLevel& level) {
    return solutionBoard_ && solutionBoard_->SameBoard(level);
}

void EditorHistory::Record(const GameLevel& level) {
    if (!steps_.empty() && steps_[at_].level.SameBoard(level)) {
        // A solve while play-testing gave the same board its designer's solution.
        steps_[at_].level.designerSolution = level.designerSolution;
        return;
    }
    GameLevel taken = level;
    if (!steps_.empty()) steps_.erase(steps_.begin() + static_cast<long>(at_) + 1, steps_.end());
    steps_.push_back({std::move(taken), OwnLevels::Current(), false});
    while (steps_.size() > std::max<std::size_t>(capacity, 1)) steps_.pop_front();
    at_ = steps_.size() - 1;
}

void EditorHistory::FillFile(const std::filesystem::path& file) {
    if (file.empty()) return;
    for (std::size_t i = steps_.size(); i-- > 0;) {
        if (steps_[i].sealed || !steps_[i].file.empty()) break;
        steps_[i].file = file;
    }
}

void EditorHistory::Seal() {
    FillFile(OwnLevels::Current());
    for (Step& s : steps_) s.sealed = true;
}

bool EditorHistory::CanUndo() {
    return !steps_.empty() && at_ > 0;
}

bool EditorHistory::CanRedo() {
    return at_ + 1 < steps_.size();
}

bool EditorHistory::Undo() {
    if (!Acting()) return false;
    Poll();  // a heart taken this very frame is a step of its own
    if (!CanUndo()) return false;
    Restore(at_ - 1);
    return true;
}

bool EditorHistory::Redo() {
    if (!Acting()) return false;
    Poll();
    if (!CanRedo()) return false;
    Restore(at_ + 1);
    return true;
}

void EditorHistory::Restore(std::size_t index) {
    Director& director = *Director::instance;
    if (steps_[index].file != OwnLevels::Current()) {
        // The board goes back to a level of another file: the one left is kept in its own first.
        EditedLevel::Keep();
        FillFile(OwnLevels::Current());
        const std::filesystem::path& file = steps_[index].file;
        if (file.empty())
            OwnLevels::StartNew();
        else if (file != OwnLevels::Current())
            OwnLevels::ContinueIn(file);
    }
    const Step step = steps_[index];
    at_ = index;
    director.editingGameLevel = step.level;
    NoteSolution(step.level);
    SandboxManager::SetReversed(step.level.reversed);
    director.Init();
}

}  // namespace Zentrel
