/*
 * Takes back a move on a click and plays the button's turn. The press tilts the button to
 * backRotation; a release over it runs MakeUndo, and one elsewhere turns it upright. In the
 * editor's edit mode a release just restores the size, with no undo and no sound.
 */
#include "game/menus/GameButtonUndo.h"

#include "engine/core/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/flow/Director.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/services/AchievementManager.h"

namespace Zentrel {

void GameButtonUndo::OnDown() {
    isPressing = true;
    if (UIManager::isMenuMoving || !interactable() || LevelAnimation::isLevelLoading) return;
    PopButton(0.9f);
    Engine::TransformTweens::Rotate(ButtonTransform(), backRotation, 0.1f)
        ->SetEase(Engine::Ease::OutBack);
}

void GameButtonUndo::OnUp() {
    isPressing = false;
    if (UIManager::isMenuMoving || LevelAnimation::isLevelLoading) return;
    PopButton(1);
    if (Director::gameMode == GameMode::SandboxEdit) return;
    if (isHovering)
        MakeUndo(90);
    else
        ResetTransform();
    PlayInteractSFX();
}

void GameButtonUndo::MakeUndo(int targetRotation) {
    Engine::Transform& t = ButtonTransform();
    Engine::Transform* tp = &t;
    const Engine::Vec3 back = backRotation;
    auto s = Engine::Tweens::Sequence();
    // The tilt is set outright, so the turn starts from backRotation even when a quick click cut
    // the press tween short. From -20 a relative 90 leads to 70, and the last step returns to 0.
    s->AppendCallback([tp, back] {
        tp->SetLocalEulerAngles(back);
        AchievementManager::Achieve(kUndoClickedAchievement);
        if (Director::instance) Director::instance->MakeUndo();
    });
    auto turn =
        Engine::TransformTweens::Rotate(t, {0, 0, static_cast<float>(targetRotation)}, 0.1f);
    turn->SetRelative().SetEase(Engine::Ease::OutSine);
    s->Append(turn);
    auto home = Engine::TransformTweens::Rotate(t, {0, 0, 0}, 0.1f);
    home->SetEase(Engine::Ease::OutBack);
    s->Append(home);
    // The callback holds a plain pointer to the transform. The link checks the life token, which
    // reads null once the object is gone, so the sequence does not outlive it.
    std::shared_ptr<Engine::Object*> token = t.LifeToken();
    s->SetTarget(&t).SetLink([token] { return *token != nullptr; });
}

void GameButtonUndo::ResetTransform() {
    Engine::TransformTweens::Rotate(ButtonTransform(), {0, 0, 0}, 0.1f)
        ->SetEase(Engine::Ease::OutBack);
}

}  // namespace Zentrel
