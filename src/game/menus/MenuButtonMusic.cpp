/*
 * Steps the saved music status on a hovered release and redraws the icon from it. A press only
 * shrinks the button and, on a muted icon, previews it without the bar; the release then either
 * saves the next status or puts the bar back. Both ways end by sending the saved status to the
 * mixer. isHovering, which the colour methods at the end also set, decides which way a release
 * goes.
 */
#include "game/menus/MenuButtonMusic.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/menus/MenuIcon.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AchievementManager.h"
#include "game/services/SaveManager.h"

using Engine::Ease;

namespace Zentrel {

namespace {

constexpr float kClickTime = 0.1f;
// The bar's outline and the bar, as wide as the icon when the music is off.
constexpr float kOutlineWidth = 116, kOutlineHeight = 16;
constexpr float kBarWidth = 108, kBarHeight = 8;

// The cycle is 2, 0, 1, 2: from full straight to off, then up through low. A value other than 0 or
// 2 goes to 2.
int NextLevel(int level) {
    return level == 2 ? 0 : level == 0 ? 1 : 2;
}

}  // namespace

Engine::RectTransform* MenuButtonMusic::Part(size_t i) const {
    return i < visualObjects.size() ? visualObjects[i].Get() : nullptr;
}

// share runs from 0 to 1 and scales the widths only. At 1 the outline reaches 4 units past the bar
// at each end, (116 - 108) / 2; at 0 both have no width, though they keep their heights.
void MenuButtonMusic::BarSize(float share, float time, Ease ease) {
    if (auto* outline = Part(3))
        MenuIcon::Size(*outline, {kOutlineWidth * share, kOutlineHeight}, time, ease);
    if (auto* bar = Part(4)) MenuIcon::Size(*bar, {kBarWidth * share, kBarHeight}, time, ease);
}

void MenuButtonMusic::OnDown() {
    ComponentButton::OnDown();
    if (UIManager::isMenuMoving || !interactable() || !isHovering) return;
    PopButton(0.9f);
    // The preview: the bar lifts off a muted icon.
    if (SaveManager::GetMusicStatus() == 0) BarSize(0, kClickTime, Ease::Linear);
}

void MenuButtonMusic::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    const int level = SaveManager::GetMusicStatus();
    if (isHovering) {
        const int next = NextLevel(level);
        SaveManager::SetMusicStatus(next);
        SetVisual(kClickTime);
        if (next == 0) StartCoroutine(CheckMusicOff());
    } else if (level == 0) {
        // No click: the bar that the press took off comes back.
        BarSize(1, kClickTime, Ease::OutBack);
    }
    if (AudioManager::instance)
        AudioManager::SetMusicValue(static_cast<float>(SaveManager::GetMusicStatus()),
                                    AudioManager::instance->audioMixer);
    PlayInteractSFX();
}

// The status is read again after the wait, so music that is on again by then earns nothing.
Engine::Routine MenuButtonMusic::CheckMusicOff() {
    co_await Engine::WaitForSecondsRealtime{kMusicOffCheck};
    if (SaveManager::GetMusicStatus() == 0) AchievementManager::Achieve(kMusicOffAchievement);
}

void MenuButtonMusic::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    ComponentButton::ResetVisual();
    SetVisual(kClickTime);
}

void MenuButtonMusic::SetVisual(float time) {
    // With fewer than five parts the icon is left as it is.
    if (visualObjects.size() < 5) return;
    Engine::RectTransform &left = *Part(0), &right = *Part(1), &beam = *Part(2);
    if (SaveManager::GetMusicStatus() == 1) {
        // One note: the two meet and the beam folds away.
        MenuIcon::Move(left, {-2, 0}, time, Ease::InBack);
        MenuIcon::Move(right, {-2, 0}, time, Ease::InBack);
        MenuIcon::Move(beam, {8, 28}, time, Ease::InBack);
        MenuIcon::ScaleX(beam, 0, time, Ease::InBack, 2);
        BarSize(0, time, Ease::Linear);
        return;
    }
    // Off and full share this picture of two notes and a beam; only the bar tells them apart.
    MenuIcon::Move(left, {-28, -2.5f}, time, Ease::OutBack, 2);
    MenuIcon::Move(right, {24, 2.5f}, time, Ease::OutBack, 2);
    MenuIcon::Move(beam, {8, 30.5f}, time, Ease::OutExpo);
    MenuIcon::ScaleX(beam, 1, time, Ease::OutBack, 2);
    if (SaveManager::GetMusicStatus() == 0)
        BarSize(1, time, Ease::OutBack);
    else
        BarSize(0, time, Ease::Linear);
}

void MenuButtonMusic::ColourIcon(Engine::Rgba c) {
    // The bar's outline keeps its own colour: it is the gap that cuts the notes.
    for (size_t i = 0; i < visualObjects.size(); ++i)
        if (i != 3 && visualObjects[i])
            if (auto* image = visualObjects[i]->gameObject().GetComponent<Engine::Image>())
                image->color = c;
}

void MenuButtonMusic::NormalButton() {
    ColourIcon(normalColor);
    isHovering = false;
}

void MenuButtonMusic::HoverButton() {
    ColourIcon(hoverColor);
    isHovering = true;
}

void MenuButtonMusic::DisableButton() {
    ColourIcon(disabledColor);
    isHovering = false;
}

}  // namespace Zentrel
