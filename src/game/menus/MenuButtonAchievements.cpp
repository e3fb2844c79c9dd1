/*
 * Switches the achievements panel and keeps the button's picture and hover colour in step with it.
 * ToggleMenu spins the picture and then opens or closes the panel, while CloseMenu restores the
 * closed look from the callback it hands to the panel.
 */
#include "game/menus/MenuButtonAchievements.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenManager.h"
#include "game/menus/AreaAchievement.h"
#include "game/menus/LayerMenu.h"
#include "game/utils/CameraUtils.h"

using Engine::Ease;
using Halvek::Utils::CameraUtils;

namespace Zentrel {

void MenuButtonAchievements::SetPicture(const std::string& sprite) {
    if (visualObjects.empty() || !visualObjects[0]) return;
    if (auto* image = visualObjects[0]->gameObject().GetComponent<Engine::Image>())
        image->sprite = sprite;
}

void MenuButtonAchievements::ToggleMenu() {
    if (!areaAchievement) return;
    // Read once before the panel is told to change, so the spin, the picture and the branch below
    // agree.
    const bool opening = !AreaAchievement::menuOpened;
    if (!visualObjects.empty() && visualObjects[0] &&
        !Engine::TransformTweens::IsTweening(visualObjects[0]->transform())) {
        Engine::Ref<MenuButtonAchievements> self(this);
        Engine::TweenManager::Get().DelayedCall(kSwapDelay, [self, opening] {
            if (self) self->SetPicture(opening ? self->cross : self->star);
        });
        // A relative full turn ends at the starting angle; only the direction differs between
        // opening and closing.
        Engine::TransformTweens::Rotate(visualObjects[0]->transform(),
                                        {0, 0, opening ? -360.0f : 360.0f}, kSpinTime)
            ->SetEase(Ease::OutBack, 1.0f)
            .SetRelative();
    }
    // The panel stands under the button, wherever the row puts it.
    if (areaAchievement->achievementsMenu && canvas && rectTransform) {
        // Goes through world space to turn the button's canvas position into the x used for the
        // panel.
        const Engine::Vec2 world =
            CameraUtils::CanvasToWorld(*canvas, rectTransform->CanvasPosition());
        areaAchievement->achievementsMenu->anchoredPosition.x =
            CameraUtils::WorldToCanvas(*canvas, world).x;
    }
    if (!opening) {
        CloseMenu();
        return;
    }
    hoverColor = closeHoverColor;
    if (isHovering) HoverButton();
    areaAchievement->OpenMenu();
}

// LayerMenu::CloseMenu calls this directly, without ToggleMenu, so the star and the normal hover
// colour are restored here.
void MenuButtonAchievements::CloseMenu() {
    if (isHovering) HoverButton();
    if (!areaAchievement) return;
    Engine::Ref<MenuButtonAchievements> self(this);
    areaAchievement->CloseMenu([self] {
        if (!self) return;
        self->SetPicture(self->star);
        self->hoverColor = self->overrideHoverColor;
        // The highlight may have moved on before the callback runs, so the colour is applied only
        // if this button still has it.
        if (LayerMenu::selectedButton.Get() == self.Get() && self->isHovering) self->HoverButton();
    });
}

}  // namespace Zentrel
