/*
 * Steps the saved sound status from off to low to full and back to off, and moves the icon's four
 * parts to match: speaker, small wave, large wave and cross. A press only previews the change; the
 * release saves the next status when hovered, or else undoes the preview. Both ways then pass the
 * saved status to the mixer. SetVisual draws the whole icon from the saved status alone, so the
 * resting places in OnUp have to agree with its table.
 */
#include "game/menus/MenuButtonSound.h"

#include "game/menus/MenuIcon.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/services/SaveManager.h"

using Engine::Ease;

namespace Zentrel {

namespace {

constexpr float kClickTime = 0.1f;

}  // namespace

Engine::RectTransform* MenuButtonSound::Part(size_t i) const {
    return i < visualObjects.size() ? visualObjects[i].Get() : nullptr;
}

// A part is hidden by scaling it to 0, not by switching it off. One that is missing is skipped.
void MenuButtonSound::Place(size_t i, float x, float scale, float time, Ease ease) {
    Engine::RectTransform* part = Part(i);
    if (!part) return;
    MenuIcon::MoveX(*part, x, time, ease);
    MenuIcon::Scale(*part, {scale, scale}, time, ease);
}

void MenuButtonSound::OnDown() {
    ComponentButton::OnDown();
    if (UIManager::isMenuMoving || !interactable() || !isHovering) return;
    PopButton(0.9f);
    // The preview: the waves fold into the speaker, or the cross leaves a muted one.
    switch (SaveManager::GetSoundStatus()) {
        case 0:
            Place(3, -5, 0, kClickTime, Ease::InBack);
            if (auto* cross = Part(3)) MenuIcon::Rotate(*cross, 90, kClickTime, Ease::Linear);
            break;
        case 1:
            Place(1, -12, 0, kClickTime, Ease::InBack);
            break;
        // A status other than 0 and 1 counts as full, here as in OnUp and SetVisual.
        default:
            Place(1, -12, 0, kClickTime, Ease::InBack);
            Place(2, -0.5f, 0, kClickTime, Ease::InBack);
            break;
    }
}

void MenuButtonSound::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    const int level = SaveManager::GetSoundStatus();
    if (isHovering) {
        switch (level) {
            case 0:  // off to low
                SaveManager::SetSoundStatus(1);
                if (auto* p = Part(0)) MenuIcon::MoveX(*p, -9.5f, kClickTime, Ease::OutBack);
                Place(1, 27.5f, 1, kClickTime, Ease::OutBack);
                // Time 0, because a quick click can come before the press's 0.1 s shrink has
                // ended, and the cross has to go at once.
                if (auto* cross = Part(3)) MenuIcon::Scale(*cross, {0, 0}, 0, Ease::Linear);
                break;
            case 1:  // low to full
                SaveManager::SetSoundStatus(2);
                if (auto* p = Part(0)) MenuIcon::MoveX(*p, -16, kClickTime, Ease::OutBack);
                Place(1, 21, 1, kClickTime, Ease::OutBack);
                Place(2, 32.5f, 1, kClickTime, Ease::OutBack);
                break;
            default:  // full to off
                SaveManager::SetSoundStatus(0);
                if (auto* p = Part(0)) MenuIcon::MoveX(*p, -16, kClickTime, Ease::OutBack);
                Place(1, -12, 0, kClickTime, Ease::OutBack);
                Place(2, -0.5f, 0, kClickTime, Ease::OutBack);
                if (auto* cross = Part(3)) {
                    // A press on a muted icon turns the cross to 90, so it is first set to -90 and
                    // then turns to 0 as it grows.
                    MenuIcon::SetRotation(*cross, -90);
                    Place(3, 28, 1, kClickTime, Ease::OutBack);
                    MenuIcon::Rotate(*cross, 0, kClickTime, Ease::Linear);
                }
                break;
        }
    } else {
        // Not a click: the preview goes back.
        switch (level) {
            case 0:
                Place(3, 28, 1, kClickTime, Ease::OutBack);
                if (auto* cross = Part(3)) MenuIcon::Rotate(*cross, 0, kClickTime, Ease::Linear);
                break;
            case 1:
                Place(1, 27.5f, 1, kClickTime, Ease::OutBack);
                break;
            default:
                Place(1, 21, 1, kClickTime, Ease::OutBack);
                Place(2, 32.5f, 1, kClickTime, Ease::OutBack);
                break;
        }
    }
    if (AudioManager::instance)
        AudioManager::SetSFXValue(static_cast<float>(SaveManager::GetSoundStatus()),
                                  AudioManager::instance->audioMixer);
    // Comes after the mixer call, so the click follows the level just chosen.
    PlayInteractSFX();
}

void MenuButtonSound::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    ComponentButton::ResetVisual();
    SetVisual(kClickTime);
}

void MenuButtonSound::SetVisual(float time) {
    if (visualObjects.size() < 4) return;
    struct Look {
        float speaker, small, smallScale, large, largeScale, cross, crossScale;
    };
    // Parts at scale 0 don't show, so only the visible ones need to match OnUp. The small wave
    // stays 37 units from the speaker in both states, 27.5 + 9.5 and 21 + 16: low is full without
    // the large wave, moved 6.5 to the right.
    static constexpr Look looks[3] = {
        {-16, -5, 0, -5, 0, 28, 1},      // off
        {-9.5f, 27.5f, 1, 6, 0, -5, 0},  // low
        {-16, 21, 1, 32.5f, 1, -5, 0},   // full
    };
    const int level = SaveManager::GetSoundStatus();
    const Look& look = looks[level >= 0 && level <= 2 ? level : 2];
    MenuIcon::MoveX(*Part(0), look.speaker, time, Ease::OutBack);
    Place(1, look.small, look.smallScale, time, Ease::OutBack);
    Place(2, look.large, look.largeScale, time, Ease::OutBack);
    Place(3, look.cross, look.crossScale, time, Ease::OutBack);
    // A press may have left the cross turned, so its angle goes back to 0 as well.
    MenuIcon::Rotate(*Part(3), 0, time, Ease::Linear);
}

}  // namespace Zentrel
