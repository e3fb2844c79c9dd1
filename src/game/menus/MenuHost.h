#pragma once

#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"

namespace Zentrel {

class Layer;

// The menus' one window up to the editor, which stands above them: what the main menu does to the
// editor's screen as it opens over it and closes again, and what the grid button tells the board's
// lines. The game scene fills it in; without one (a menu alone) there is no editor to mind. Every
// call is made in place, so the menu's steps keep their order.
class MenuHost {
public:
    static inline MenuHost* current = nullptr;

    virtual ~MenuHost() = default;

    // The editor's layer, which takes navigation back when the menu closes outside the game; null
    // without an editor.
    virtual Layer* EditorLayer() const = 0;
    // The editor's own menu (its pieces and side buttons) goes as the main menu opens over it, and
    // comes back as the menu closes.
    virtual void CloseEditorMenu() = 0;
    virtual void OpenEditorMenu() = 0;
    // The play-test's play/pause button scales to size.
    virtual void SizePlayPause(Engine::Vec2 size, float duration, Engine::Ease ease) = 0;
    // The selection frame on the editor's board scales to size.
    virtual void SizeSelectionFrame(Engine::Vec2 size, Engine::Ease ease) = 0;
    // The player has chosen (and saved) another style of the board's lines.
    virtual void GridStyleChanged() = 0;
};

}  // namespace Zentrel
