#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"
#include "engine/render/Canvas.h"
#include "game/menus/MenuButton.h"

namespace Zentrel {

class AreaAchievement;

// Opens and folds the achievements panel below itself. Its picture is a star while the panel is
// closed and a cross while it is open, with a hover colour of its own for each.
class MenuButtonAchievements : public MenuButton {
public:
    Engine::Ref<AreaAchievement> areaAchievement;
    Engine::Ref<Engine::Canvas> canvas;
    std::string star = "icon_star";
    std::string cross = "icon_cross";
    Engine::Rgba overrideHoverColor{1, 0, 0, 1};
    Engine::Rgba closeHoverColor{1, 0, 0, 1};

    static constexpr float kSwapDelay = 0.1f;  // seconds of real time
    static constexpr float kSpinTime = 0.5f;

    void ToggleMenu();
    void CloseMenu();

protected:
    void DoAction() override { ToggleMenu(); }

private:
    void SetPicture(const std::string& sprite);
};

}  // namespace Zentrel
