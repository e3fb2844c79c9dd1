/*
 * Shows, enables and answers the redo and hint buttons. Update decides each frame whether the
 * button is on screen and, for redo, copies the redo manager's answer into its interactable state.
 * A press shrinks the button a little, and a release over it calls the matching player aid and
 * plays the sound.
 */
#include "game/menus/GameButtonAid.h"

#include "engine/core/TransformTweens.h"
#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/menus/PlayerAids.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/RedoManager.h"

namespace Zentrel {

void GameButtonAid::OnDestroy() {
    Engine::TransformTweens::Kill(transform());
}

void GameButtonAid::Show(bool shown) {
    // Update calls this every frame, so a tween may start just on a change; otherwise the
    // animation would begin anew each frame.
    if (shown == shown_) return;
    shown_ = shown;
    const float s = shown ? 1.0f : 0.0f;
    Engine::TransformTweens::Scale(transform(), {s, s, s}, showTime)
        ->SetEase(shown ? Engine::Ease::OutBack : Engine::Ease::InBack);
}

void GameButtonAid::Update() {
    // Away while the menu is open (its context comes at once when it starts to open), and in
    // the editor's edit mode, which has no turns to redo or hint at.
    Show(InputContextState::current == InputContext::GameContext &&
         Director::gameMode != GameMode::SandboxEdit);
    if (aid == Aid::Redo) {
        const bool canRedo = Director::instance && Director::instance->redoManager &&
                             Director::instance->redoManager->CanRedo();
        if (canRedo != interactable()) {
            SetInteractable(canRedo);
            // The pointer may already rest on the button when redo becomes possible, so the colour
            // follows isHovering.
            if (canRedo) isHovering ? HoverButton() : NormalButton();
        }
    }
}

bool GameButtonAid::Resting() const {
    return UIManager::isMenuMoving || LevelAnimation::isLevelLoading || !interactable();
}

void GameButtonAid::OnDown() {
    isPressing = true;
    if (Resting()) return;
    PopButton(0.9f);
}

void GameButtonAid::OnUp() {
    isPressing = false;
    if (UIManager::isMenuMoving || LevelAnimation::isLevelLoading) return;
    // The size is restored before the checks below, so a release elsewhere still ends the pop.
    PopButton(1);
    if (!isHovering || !interactable()) return;
    if (aid == Aid::Redo)
        PlayerAids::Redo();
    else
        PlayerAids::Hint();
    PlayInteractSFX();
}

}  // namespace Zentrel
