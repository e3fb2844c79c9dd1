/*
 * Unfolds and folds a panel by tweening its height while its tiles scale up or down row by row. A
 * hold on UIManager::isMenuMoving covers the move until the height tween completes; OpenMenu
 * refuses to start while a move runs, CloseMenu does not. LateUpdate follows the current height
 * and canvas to hide the folded panel and to shrink one that would not fit.
 */
#include "game/menus/AreaAchievement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/UITweens.h"
#include "game/menus/AchButtonAchievement.h"
#include "game/menus/UIManager.h"

using Engine::Ease;

namespace Zentrel {

namespace {

constexpr int kPerRow = 3;
constexpr float kPanelTime = 0.5f;
constexpr float kRowDelay = 0.1f;
constexpr float kFoldDelay = 0.05f;
constexpr float kScreenMargin = 16;  // canvas units kept free below the open panel

void Height(Engine::RectTransform& r, float height, Ease ease, std::function<void()> done) {
    Engine::UITweens::SizeDelta(r, {r.sizeDelta.x, height}, kPanelTime)
        ->SetEase(ease, 1.0f)
        .OnComplete(std::move(done));
}

}  // namespace

void AreaAchievement::OpenMenu() {
    if (UIManager::isMenuMoving) return;
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    menuOpened = true;
    float delay = kRowDelay;
    for (size_t i = 0; i < allAchievements.size(); ++i) {
        if (AchButtonAchievement* tile = allAchievements[i].Get()) {
            // What was earned since the panel was last open shows now.
            tile->ChangeIcon();
            Engine::TransformTweens::Scale(tile->transform(), {1, 1, 1}, buttonTime)
                ->SetEase(Ease::OutBack)
                .SetDelay(delay);
        }
        // The delay grows after the last tile of a row: tiles 0 to 2 wait 0.1 s, tiles 3 to 5 wait
        // 0.2 s.
        if ((i + 1) % kPerRow == 0) delay += kRowDelay;
    }
    if (!achievementsMenu) return;
    Height(*achievementsMenu, largeSize, Ease::OutBack, [move] { move.End(); });
}

void AreaAchievement::CloseMenu(std::function<void()> onComplete) {
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    float delay = 0;
    for (size_t i = allAchievements.size(); i-- > 0;) {
        if (AchButtonAchievement* tile = allAchievements[i].Get())
            Engine::TransformTweens::Scale(tile->transform(), {0, 0, 0}, buttonTime)
                ->SetEase(Ease::InBack)
                .SetDelay(delay);
        // Counting down, a row's first tile is visited last. With 7 tiles, tile 6 goes at 0 s,
        // tiles 5 to 3 at 0.05 s and tiles 2 to 0 at 0.1 s.
        if (i % kPerRow == 0) delay += kFoldDelay;
    }
    auto done = [move, onComplete = std::move(onComplete)] {
        move.End();
        menuOpened = false;
        // Called last, so that it finds the panel marked closed and the hold ended.
        if (onComplete) onComplete();
    };
    if (!achievementsMenu) {
        done();
        return;
    }
    Height(*achievementsMenu, 0, Ease::InBack, std::move(done));
}

void AreaAchievement::LateUpdate() {
    if (!achievementsMenu) return;
    Engine::RectTransform& panel = *achievementsMenu;
    if (auto* image = panel.gameObject().GetComponent<Engine::Image>())
        image->SetEnabled(panel.sizeDelta.y > 1);
    // On a screen wider than 16:9 the canvas is shorter than the open panel under the menu: the
    // panel then shrinks to stay whole on screen.
    if (const Engine::Canvas* canvas = panel.canvas()) {
        // The panel's y is negative below the canvas top. With a canvas height of 720 and y at
        // -100, the room is 604 and the scale 604 / 768, about 0.79.
        const float room = canvas->size().y + panel.anchoredPosition.y - kScreenMargin;
        const float scale = std::clamp(room / largeSize, 0.1f, 1.0f);
        panel.transform().SetLocalScale({scale, scale, 1});
    }
}

void AreaAchievement::SetAchievementsScaleZero() {
    for (auto& tile : allAchievements)
        if (tile) tile->transform().SetLocalScale({0, 0, 0});
}

void AreaAchievement::SetClosed() {
    if (achievementsMenu) achievementsMenu->sizeDelta.y = 0;
    SetAchievementsScaleZero();
}

}  // namespace Zentrel
