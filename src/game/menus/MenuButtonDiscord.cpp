/*
 * Blinks the chat bubble's eyelid when the pointer enters and opens the community link on a click.
 * The click grants the achievement before it looks at the link, so it is earned even with none
 * set.
 */
#include "game/menus/MenuButtonDiscord.h"

#include "engine/core/Application.h"
#include "engine/render/UITweens.h"
#include "game/menus/UIManager.h"
#include "game/services/AchievementManager.h"
#include "game/utils/DebugUtils.h"

using Engine::Ease;

namespace Zentrel {

namespace {

constexpr Engine::Vec2 kLidClosed{42, 25};
constexpr Engine::Vec2 kLidOpen{42, 0};
constexpr float kBlinkTime = 0.1f;

}  // namespace

void MenuButtonDiscord::OnEnter() {
    isHovering = true;
    if (interactable()) {
        HoverButton();
        OnSelect();
    }
    if (UIManager::isMenuMoving || visualObjects.size() < 2 || !visualObjects[1]) return;
    Engine::Ref<Engine::RectTransform> lid = visualObjects[1];
    Engine::UITweens::SizeDelta(*lid, kLidClosed, kBlinkTime)
        ->SetEase(Ease::Linear)
        .OnComplete([lid] {
            // Runs when the lid has reached its closed height of 25 and takes it back to 0; the
            // Ref is tested first because the lid may be gone by then.
            if (lid) Engine::UITweens::SizeDelta(*lid, kLidOpen, kBlinkTime)->SetEase(Ease::Linear);
        });
}

void MenuButtonDiscord::DoAction() {
    AchievementManager::Achieve(kLinkAchievement);
    if (url.empty())
        Halvek::Utils::DebugUtils::LogWarning(
            "MenuButtonDiscord: no community link is set (menu.communityLink); nothing to open");
    else
        Engine::Application::OpenURL(url);
}

}  // namespace Zentrel
