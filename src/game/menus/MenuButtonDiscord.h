#pragma once

#include <string>

#include "game/menus/MenuButton.h"

namespace Zentrel {

// Opens the invite link of the game's community server in the system's browser. Its icon is a
// chat bubble with a face (0) whose eyelid (1) blinks when the button is highlighted.
class MenuButtonDiscord : public MenuButton {
public:
    // The invite link; with none set the button opens nothing and says so in the log.
    std::string url;

    static constexpr int kLinkAchievement = 14;

    void OnEnter() override;

protected:
    void DoAction() override;
};

}  // namespace Zentrel
