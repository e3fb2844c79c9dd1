/*
 * Holds the line style only as a saved index, which also picks the icon. A press writes the next
 * index before it redraws, since SetVisual reads it back from the save. Highlighting the button
 * lifts the camera blur and leaving it puts the blur back.
 */
#include "game/menus/MenuButtonGrid.h"

#include "game/input/InputContext.h"
#include "game/menus/MenuHost.h"
#include "game/menus/UIManager.h"
#include "game/services/AchievementManager.h"
#include "game/services/SaveManager.h"
#include "game/utils/ZentrelUtils.h"

namespace Zentrel {

using Halvek::ZentrelUtils::ZentrelUtils;

namespace {

constexpr int kGridStyleAchievement = 13;

}  // namespace

// An index outside grids counts as 0: with three icons a saved 5 shows the first, and the next
// press saves 1.
size_t MenuButtonGrid::SavedStyle() const {
    const int saved = SaveManager::GetGridLines();
    return saved >= 0 && static_cast<size_t>(saved) < grids.size() ? static_cast<size_t>(saved) : 0;
}

void MenuButtonGrid::DoAction() {
    if (grids.empty()) return;
    SaveManager::SetGridLines(static_cast<int>((SavedStyle() + 1) % grids.size()));
    AchievementManager::Achieve(kGridStyleAchievement);
    if (MenuHost::current) MenuHost::current->GridStyleChanged();
    SetVisual(0);
}

void MenuButtonGrid::SetVisual(float /*time*/) {
    if (!grids.empty()) ShowIcon(grids[SavedStyle()]);
}

void MenuButtonGrid::ResetVisual() {
    if (UIManager::isMenuMoving) return;
    MenuButton::ResetVisual();
    SetVisual(0);
}

void MenuButtonGrid::OnSelect() {
    MenuButton::OnSelect();
    ZentrelUtils::CameraBlur(false, 0);
}

void MenuButtonGrid::OnDeselect() {
    MenuButton::OnDeselect();
    // Outside the UI's input context the blur is left as it is.
    if (InputContextState::current == InputContext::UIContext) ZentrelUtils::CameraBlur(true, 0);
}

}  // namespace Zentrel
