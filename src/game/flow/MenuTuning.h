#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {
class Palette;
}

namespace Zentrel {

// The main menu's design-time values (the "menu" object of assets/tuning/scene.json). Positions
// are canvas units in a 1920 x 1080 frame pinned to the screen's top-left corner, from its centre.
struct MenuTuning {
    // One candidate of the top row: the button's name in the scene's table of menu buttons, and
    // whether it is shown. A name the table does not know yet leaves the entry empty.
    struct TopButton {
        std::string name;
        bool active = true;
    };
    std::vector<TopButton> topButtons;
    int peakTopButtons = 62;
    int gapTopButtons = 120;
    float topButtonSize = 104;
    float iconSize = 52;
    // The level select's left edge and middle height; its arrows and number from that edge.
    Engine::Vec2 levelSelectPosition{-842, 284};
    float previousButtonX = 44;
    float levelNumberX = 132;
    float nextButtonX = 220;
    Engine::Vec2 arrowSize{84, 104};
    Engine::Vec2 levelNumberSize{96, 100};
    float levelNumberFontSize = 60;
    Engine::Rgba levelNumberColor{1, 1, 1, 1};
    // The backdrop that dims the board; the menu fades its alpha.
    Engine::Rgba closerColor{0, 0, 0, 1};
    Engine::Rgba normalColor{1, 1, 1, 1};
    Engine::Rgba hoverColor{1, 0.7f, 0.48f, 1};
    Engine::Rgba disabledColor{0.45f, 0.42f, 0.6f, 1};
    // The music icon's strike-through outline, the colour of the panel so that it cuts the notes.
    Engine::Rgba iconCutColor{0.17f, 0.15f, 0.38f, 1};
    // The community's invite link; empty opens nothing.
    std::string communityLink;
    // The achievements panel: its top below the canvas's top edge, its tiles and their spacing,
    // the margin round them, and the achievements button's hover colour while it is open.
    float achievementPanelTop = 196;
    float achievementTileSize = 156;
    float achievementTileGap = 24;
    float achievementPanelPadding = 36;
    Engine::Rgba achievementCloseHoverColor{1, 0.45f, 0.5f, 1};

    // Throws std::runtime_error on a malformed value.
    static MenuTuning Parse(const nlohmann::json& j, const Engine::Palette& palette);
};

}  // namespace Zentrel
