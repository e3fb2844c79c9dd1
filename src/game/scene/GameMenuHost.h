#pragma once

#include "game/menus/MenuHost.h"

namespace Zentrel {

// The editor under the main menu, as the menu sees it: its layer, its own menu and play/pause
// button, its selection frame and the board's lines. The game scene installs it.
class GameMenuHost : public MenuHost {
public:
    static GameMenuHost& Shared();

    Layer* EditorLayer() const override;
    void CloseEditorMenu() override;
    void OpenEditorMenu() override;
    void SizePlayPause(Engine::Vec2 size, float duration, Engine::Ease ease) override;
    void SizeSelectionFrame(Engine::Vec2 size, Engine::Ease ease) override;
    void GridStyleChanged() override;
};

}  // namespace Zentrel
