#pragma once

#include <optional>

#include "game/board/GameLevel.h"

namespace Zentrel {

// The editor's way in and out that needs no main menu: the headless commands, the window's
// --edit start and tests use it. The main menu's editor toggle does the same through the menu.
class SandboxModeSwitch {
public:
    SandboxModeSwitch() = delete;

    // Game -> editor (an empty level), editor or play-testing -> game (the current level): the
    // editor toggle's switch, without a menu to close. With the editor next, its layer becomes
    // the current one and its menu opens.
    static void Toggle();
    // Sets the scene up for editing `level` (an empty one when none) from any mode.
    static void OpenEditor(const std::optional<GameLevel>& level);
    // The play/pause button offers play again.
    static void ResetPlayPause();
    // The editor layer takes navigation and opens its menu; the layer does this itself when the
    // scene starts in the editor.
    static void ShowEditorLayer();
};

}  // namespace Zentrel
