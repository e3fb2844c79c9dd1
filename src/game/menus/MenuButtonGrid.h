#pragma once

#include <string>
#include <vector>

#include "game/menus/MenuButton.h"

namespace Zentrel {

// Steps the board's lines through their styles, saved as "GridLines". While it is highlighted the
// board behind the menu is left sharp, so the player sees the lines being chosen.
class MenuButtonGrid : public MenuButton {
public:
    // The button's icon for each style; as many as there are styles.
    std::vector<std::string> grids;

    void OnSelect() override;
    void OnDeselect() override;
    bool KeepsBoardClear() const override { return true; }

protected:
    void DoAction() override;
    void ResetVisual() override;
    void SetVisual(float time) override;

private:
    size_t SavedStyle() const;
};

}  // namespace Zentrel
