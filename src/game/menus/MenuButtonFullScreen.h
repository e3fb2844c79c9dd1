#pragma once

#include <functional>

#include "game/menus/MenuButton.h"

namespace Zentrel {

// Switches between full screen and a window two thirds the display's size, the way F11 does. Its
// icon is four corner arrows (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) that point
// inwards in full screen and outwards in a window, and spin when clicked.
class MenuButtonFullScreen : public MenuButton {
public:
    bool isAnimating = false;
    static constexpr float normalPos = 24;
    static constexpr float clickedPos = 20;

    void OnDown() override;
    void OnUp() override;
    void Update() override;

protected:
    void ResetVisual() override;
    void SetVisual(float time) override;

private:
    // The arrows to offset p from the centre; the last one's move calls onDone when it ends.
    void MoveArrows(float p, float time, std::function<void()> onDone = {});

    bool shownFullScreen_ = true;  // the screen the arrows show, or will once they have turned
};

}  // namespace Zentrel
