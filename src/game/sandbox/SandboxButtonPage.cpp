#include "game/sandbox/SandboxButtonPage.h"

#include <cmath>

#include "engine/render/UITweens.h"
#include "engine/tween/TweenManager.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

void SandboxButtonPage::Start() {
    ComponentButton::Start();
    if (panel) CalculateButton(std::round(panel->anchoredPosition.y));
}

void SandboxButtonPage::OnDown() {
    ComponentButton::OnDown();
    if (!UIManager::isMenuMoving && interactable()) PopButton(0.9f);
}

void SandboxButtonPage::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving || !isHovering || !interactable()) return;
    PopButton(1);
    MovePanel(static_cast<float>(direction) * kPageHeight);
    PlayInteractSFX();
}

void SandboxButtonPage::MovePanel(float t) {
    if (!panel) return;
    CalculateButtons(t);
    Engine::TweenManager::Get().Kill(panel.Get());
    // A second press during a slide leaves the arrows alone; once the panel rests they follow
    // the page it rests on, so the arrow of the page on show is never the one that can be pressed.
    Engine::Ref<SandboxButtonPage> self(this);
    Engine::UITweens::AnchorPosY(*panel, t, 0.5f)
        ->SetEase(Engine::Ease::OutQuad)
        .OnComplete([self, t] {
            if (!self) return;
            self->CalculateButton(t);
            if (self->otherButton) self->otherButton->CalculateButton(t);
        });
}

void SandboxButtonPage::CalculateButtons(float t) {
    if (panel && Engine::TweenManager::Get().IsTweening(panel.Get())) return;
    CalculateButton(t);
    if (otherButton) otherButton->CalculateButton(t);
}

void SandboxButtonPage::CalculateButton(float t) {
    const bool secondPageShown = t != 0;
    SetInteractable(direction == 0 ? secondPageShown : !secondPageShown);
}

}  // namespace Zentrel
