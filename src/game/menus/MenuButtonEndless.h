#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/menus/MenuButton.h"

namespace Zentrel {

// The main menu's way into endless play: each press moves on to the next difficulty (easy,
// medium, hard) and back to the shipped levels after the last; the board changes behind the open
// menu, as the level arrows change it. A difficulty starts at the first seed after the highest
// one the player has solved in it. Its icon shows the difficulty being played.
class MenuButtonEndless : public MenuButton {
public:
    static constexpr const char* kDifficulties[] = {"easy", "medium", "hard"};
    // The icon on the shipped levels, then one for each difficulty.
    std::string offIcon = "icon_endless";
    std::vector<std::string> difficultyIcons{"icon_endless_easy", "icon_endless_medium",
                                             "icon_endless_hard"};

    // The seed a difficulty starts at: one after the highest solved, or 1.
    static std::uint64_t StartSeed(const std::string& difficulty);

protected:
    void DoAction() override;
    void ResetVisual() override;
    void SetVisual(float time) override;
};

}  // namespace Zentrel
