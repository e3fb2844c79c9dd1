#include "game/menus/MenuButtonDaily.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/GameContent.h"
#include "game/flow/PackSession.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

ComponentButton& MenuButtonDaily::Build(Engine::Scene& scene, Engine::GameObject& row,
                                        const MenuRowButtons::Look& look,
                                        const GameContent& content) {
    Engine::GameObject& g = scene.CreateGameObject("DailyButton", &row.transform());
    auto& rect = g.AddComponent<Engine::RectTransform>();
    auto& b = g.AddComponent<MenuButtonDaily>();
    b.rectTransform = &rect;
    b.normalColor = look.normal;
    b.hoverColor = look.hover;
    b.disabledColor = look.disabled;
    b.interactUpSFX = content.sounds.Find("ButtonClick");
    Engine::GameObject& icon = scene.CreateGameObject("Icon", &g.transform());
    auto& iconRect = icon.AddComponent<Engine::RectTransform>();
    iconRect.sizeDelta = {64, 64};
    auto& image = icon.AddComponent<Engine::Image>();
    image.sprite = b.icon;
    image.color = {1, 1, 1, 1};
    image.raycastTarget = false;
    b.visualObjects = {&iconRect};
    return b;
}

void MenuButtonDaily::DoAction() {
    if (Director::gameMode != GameMode::Game || !EndlessPlay::HasMaker()) return;
    if (EndlessPlay::Daily()) {
        EndlessPlay::Stop();
    } else {
        const std::string today = EndlessPlay::Today();
        if (!EndlessPlay::StartDaily(today, EndlessPlay::DaySeed(today),
                                     EndlessPlay::DailyDifficulty()))
            return;
        PackSession::End();  // a generated level is no pack's
    }
    if (Director::instance) Director::instance->Init();
    SetVisual(0);
}

void MenuButtonDaily::SetVisual(float /*time*/) {
    if (visualObjects.empty() || !visualObjects.front()) return;
    if (auto* image = visualObjects.front()->gameObject().GetComponent<Engine::Image>())
        image->sprite = EndlessPlay::TodaySolved() ? solvedIcon : icon;
}

void MenuButtonDaily::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    MenuButton::ResetVisual();
    SetVisual(0);
}

}  // namespace Zentrel
