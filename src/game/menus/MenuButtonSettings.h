#pragma once

#include <filesystem>

#include "engine/core/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuRowButtons.h"

namespace Zentrel {

class AreaSettings;

// Opens and folds the settings page below itself; its gear turns as it does.
class MenuButtonSettings : public MenuButton {
public:
    Engine::Ref<AreaSettings> areaSettings;
    Engine::Ref<Engine::Canvas> canvas;
    // The menu's panel, whose row this button stands in.
    Engine::Ref<Engine::RectTransform> row;

    // Where the page reads its colours.
    std::filesystem::path paletteFile;

    static constexpr float kSpinTime = 0.5f;

    void ToggleMenu();
    void CloseMenu();

    // The button in the top row; it puts its page on the row's canvas when it starts.
    static ComponentButton& Build(Engine::Scene& scene, Engine::GameObject& row,
                                  const MenuRowButtons::Look& look, const GameContent& content);

    void Start() override;

protected:
    void DoAction() override { ToggleMenu(); }

private:
    void BuildPage();
};

}  // namespace Zentrel
