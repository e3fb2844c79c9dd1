#pragma once

#include <cstddef>
#include <string>

#include "game/menus/MenuButton.h"

namespace Zentrel {

// The main menu's day's level: a press opens today's generated level (the date, in UTC, is its
// seed, so every player has the same one), another goes back to the shipped levels. Its icon
// shows a tick once today's level is solved.
class MenuButtonDaily : public MenuButton {
public:
    std::string icon = "icon_daily";
    std::string solvedIcon = "icon_daily_solved";

    // The icon is brought up to date whenever the menu opens: the day's level is solved with the
    // menu closed, and a new day may have begun since.
    void Start() override;
    void OnDestroy() override;

protected:
    void DoAction() override;
    void ResetVisual() override;
    void SetVisual(float time) override;

private:
    std::size_t menuChange_ = 0;
};

}  // namespace Zentrel
