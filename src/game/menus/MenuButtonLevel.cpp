#include "game/menus/MenuButtonLevel.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/PackSession.h"
#include "game/menus/UIManager.h"
#include "game/services/LevelRecords.h"
#include "game/services/SaveManager.h"

namespace Zentrel {

void MenuButtonLevel::Init(int level) {
    if (PackSession::Active() && Director::gameMode == GameMode::Game) {
        // In a pack the arrows step within it, forward only past a solved level.
        const LevelRecord* r = LevelRecords::Find(RecordId::OfPack(PackSession::Key(), level));
        SetInteractable(levelButtonTarget < 0 ? level > 1
                                              : level < PackSession::Count() && r && r->solved);
        return;
    }
    if (Director::gameMode != GameMode::Game || level < 1 || level > kLevelCount) {
        SetInteractable(false);
        return;
    }
    bool usable = levelButtonTarget < 0 ? level > 1 : level < kLevelCount;
    // Before every puzzle is finished the player steps forward only to levels already reached.
    if (levelButtonTarget > 0 && !SaveManager::GetAllPuzzlesFinished())
        usable = level < SaveManager::GetLastLevel();
    SetInteractable(usable);
}

void MenuButtonLevel::ActivateButton(int step) {
    // The arrows step through the shipped levels or the pack's: a generated level is left.
    EndlessPlay::Stop();
    if (PackSession::Active())
        PackSession::SetLevel(PackSession::Level() + step);
    else
        SaveManager::SetCurrentLevel(SaveManager::GetCurrentLevel() + step);
    if (Director::instance) Director::instance->Init();
}

// Unlike the menu's other buttons the arrows act on the press, hovered or not.
void MenuButtonLevel::OnDown() {
    ComponentButton::OnDown();
    if (UIManager::isMenuMoving || !interactable()) return;
    PopButton(0.9f);
    DoAction();
}

void MenuButtonLevel::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    if (isHovering) PlayInteractSFX();
}

void MenuButtonLevel::OnDestroy() {
    StopHold();
}

void MenuButtonLevel::DoAction() {
    if (Held())
        HoldAction(kFirstInterval);
    else
        StopHold();
}

void MenuButtonLevel::StopHold() {
    if (holdTween) holdTween->Kill();
    holdTween = nullptr;
}

// Steps at once, then after 0.2 s, 0.18 s, ... (a tenth less each time), every 0.1 s at the most.
// Each step loads the level, which sets the arrow's usability again; the first step that finds the
// arrow released, left or no longer usable ends the hold.
void MenuButtonLevel::HoldAction(float interval) {
    if (!Held()) {
        StopHold();
        return;
    }
    ActivateButton(levelButtonTarget);
    if (holdTween) holdTween->Kill();
    const float next = std::clamp(interval * kShrink, kShortestInterval, kFirstInterval);
    Engine::Ref<MenuButtonLevel> self(this);
    holdTween = Engine::TweenManager::Get().DelayedCall(
        interval,
        [self, next] {
            if (self) self->HoldAction(next);
        },
        true);
}

}  // namespace Zentrel
