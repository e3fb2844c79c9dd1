/*
 * Animates four arrows that show whether the screen is full, and switches it on release. A press
 * moves the arrows to clickedPos, and a release brings them back, turns them and calls
 * PlayerOptions. isAnimating marks a turn or reset in progress, while shownFullScreen_ holds the
 * state the icon depicts, which Update compares with the real one.
 */
#include "game/menus/MenuButtonFullScreen.h"

#include "engine/core/Application.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/UITweens.h"
#include "game/menus/MenuIcon.h"
#include "game/menus/UIManager.h"
#include "game/state/PlayerOptions.h"

using Engine::Ease;

namespace Zentrel {

namespace {

constexpr float kClickTime = 0.1f;
// Each arrow's corner, as signs of its offset.
constexpr float kCorners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

}  // namespace

// Puts each arrow at its corner sign times p: with p = 10 the first goes to (-10, 10). For a timed
// move onDone rides on the fourth arrow's tween; with no time it is called directly at the end.
void MenuButtonFullScreen::MoveArrows(float p, float time, std::function<void()> onDone) {
    for (size_t i = 0; i < 4 && i < visualObjects.size(); ++i) {
        Engine::RectTransform* arrow = visualObjects[i].Get();
        if (!arrow) continue;
        const Engine::Vec2 to{kCorners[i][0] * p, kCorners[i][1] * p};
        if (time <= 0 || i != 3 || !onDone) {
            MenuIcon::Move(*arrow, to, time, Ease::OutBack);
            continue;
        }
        Engine::UITweens::AnchorPos(*arrow, to, time)->SetEase(Ease::OutBack).OnComplete(onDone);
    }
    if (time <= 0 && onDone) onDone();
}

void MenuButtonFullScreen::OnDown() {
    ComponentButton::OnDown();
    if (UIManager::isMenuMoving || !interactable() || !isHovering) return;
    PopButton(0.9f);
    MoveArrows(clickedPos, kClickTime);
}

void MenuButtonFullScreen::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    MoveArrows(normalPos, kClickTime);
    if (!isHovering) return;
    // A release during a turn still switches the screen but starts no second turn, because
    // relative spins added midway would end at wrong angles. Update corrects the icon afterwards.
    if (!isAnimating && visualObjects.size() >= 4) {
        isAnimating = true;
        static constexpr float spins[4] = {180, -180, -180, 180};
        Engine::Ref<MenuButtonFullScreen> self(this);
        for (size_t i = 0; i < 4; ++i) {
            if (!visualObjects[i]) continue;
            auto tween = Engine::TransformTweens::Rotate(visualObjects[i]->transform(),
                                                         {0, 0, spins[i]}, kClickTime);
            // Relative half turns lead from either set of angles in SetVisual to the other: the
            // second arrow goes from 90 by -180 to -90, and from -90 to -270, which is 90 again.
            tween->SetEase(Ease::OutBack).SetRelative();
            if (i == 3)
                tween->OnComplete([self] {
                    if (self) self->isAnimating = false;
                });
        }
        shownFullScreen_ = !shownFullScreen_;  // the half turn shows the other screen
    }
    PlayerOptions::SwitchFullScreen();
    PlayInteractSFX();
}

void MenuButtonFullScreen::Update() {
    // The screen also switches without this button (F11, Alt+Enter), and a switch may not take:
    // once its own turn has ended, the icon shows what the screen is.
    if (isAnimating || shownFullScreen_ == Engine::Application::fullScreen()) return;
    SetVisual(kClickTime);
}

void MenuButtonFullScreen::SetVisual(float time) {
    MoveArrows(normalPos, time);
    // Inwards in full screen (leave it), outwards in a window (enter it).
    static constexpr float fullScreenAngles[4] = {0, -90, 90, 180};
    static constexpr float windowAngles[4] = {180, 90, -90, 0};
    // Recorded here so that Update stops asking for the same change on the next frame.
    shownFullScreen_ = Engine::Application::fullScreen();
    const float* angles = shownFullScreen_ ? fullScreenAngles : windowAngles;
    for (size_t i = 0; i < 4 && i < visualObjects.size(); ++i)
        if (visualObjects[i]) MenuIcon::Rotate(*visualObjects[i], angles[i], time, Ease::OutBack);
}

void MenuButtonFullScreen::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    ComponentButton::ResetVisual();
    if (isAnimating) return;
    // Holds off Update and a new turn until the arrows are back in place.
    isAnimating = true;
    Engine::Ref<MenuButtonFullScreen> self(this);
    MoveArrows(normalPos, kClickTime, [self] {
        if (self) self->isAnimating = false;
    });
}

}  // namespace Zentrel
