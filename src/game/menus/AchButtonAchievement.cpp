/*
 * Turns the store's answer for one achievement into a grey picture and a lock image, and keeps it
 * in locked_ so that a press and a release can tell an earned tile from a locked one.
 */
#include "game/menus/AchButtonAchievement.h"

#include "game/menus/UIManager.h"
#include "game/presentation/Grayscale.h"
#include "game/services/AchievementManager.h"
#include "game/services/SteamManager.h"

namespace Zentrel {

void AchButtonAchievement::Start() {
    ComponentButton::Start();
    ChangeIcon();
}

void AchButtonAchievement::ChangeIcon() {
    SetLock(!AchievementManager::HasAchievement(achievementName));
}

void AchButtonAchievement::SetLock(bool locked) {
    locked_ = locked;
    if (grayscale) grayscale->SetIntensity(locked ? 1 : 0);
    if (lockedImage) lockedImage->SetActive(locked);
}

void AchButtonAchievement::OnDown() {
    ComponentButton::OnDown();
    if (interactable() && SteamManager::Initialized() && !locked_ && !UIManager::isMenuMoving)
        PopButton(0.9f);
}

void AchButtonAchievement::OnUp() {
    ComponentButton::OnUp();
    // A release off the tile or during a menu move gets only the base class's handling.
    if (UIManager::isMenuMoving || !isHovering) return;
    PopButton(1);
    if (SteamManager::Initialized() && !locked_) PlayInteractSFX();
}

}  // namespace Zentrel
