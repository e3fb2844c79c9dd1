#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Canvas.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuRowButtons.h"

namespace Zentrel {

class AreaSettings;

// Opens and folds the settings page below itself; its gear turns as it does.
class MenuButtonSettings : public MenuButton {
public:
    Engine::Ref<AreaSettings> areaSettings;
    Engine::Ref<Engine::Canvas> canvas;

    static constexpr float kSpinTime = 0.5f;

    void ToggleMenu();
    void CloseMenu();

    // The button in the top row, and the page on the row's canvas.
    static ComponentButton& Build(Engine::Scene& scene, Engine::GameObject& row,
                                  const MenuRowButtons::Look& look, const GameContent& content);

protected:
    void DoAction() override { ToggleMenu(); }
};

}  // namespace Zentrel
