#pragma once

#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"

namespace Zentrel {

class InputPromptSprite;
class SandboxManager;

// The scene driver's one window up to the editor and the menus, which stand above it: the steps
// of a start that move their pieces. The game scene fills it in; without one (a board alone) those
// steps are skipped. Every call is made in place, so the order of a start's steps is the driver's.
class DirectorHost {
public:
    virtual ~DirectorHost() = default;

    // Leaving the editor for the game: the board made is kept among the player's levels.
    virtual void KeepEditedLevel() = 0;
    // The heart row's prompts of the board now built go to the persistent prompt switcher.
    virtual void HandHeartPrompts(InputPromptSprite* subtract, InputPromptSprite* add) = 0;
    // The level select's arrows follow the level, and stay off in the editor.
    virtual void ShowLevelInMenu(int levelIndex) = 0;
    // Every shipped level is solved: the menu's top row is laid out again.
    virtual void RecalculateMenu() = 0;

    // The editor's history: a new level (the next visit starts afresh) or a board built anew.
    virtual void ClearEditorHistory() = 0;
    virtual void MarkEditorChanged() = 0;
    // The editor works on the physics step only in the two sandbox modes.
    virtual void EnableEditor(SandboxManager& editor, bool enabled) = 0;
    virtual void PrepareEditor(SandboxManager& editor) = 0;
    // The editor's last word on the board before it is play-tested.
    virtual void ApplyEditorRules(SandboxManager& editor) = 0;
    // The edited level's direction, as the editor holds it.
    virtual bool EditorReversed() const = 0;
    virtual void SetEditorReversed(bool reversed) = 0;

    // The selection frame: its mode reset (still the previous start's frame), found again in the
    // scene, and shown or hidden.
    virtual void ResetSelectionFrame() = 0;
    virtual void FindSelectionFrame() = 0;
    virtual void AnimateSelectionFrame(Engine::Vec2 size, Engine::Ease ease, float delay) = 0;
    // The grid lines: the line of a reversed level, and the grid's look in this mode (with the
    // editor's shading where the selected piece may not go, and the mode changer's icon).
    virtual void SetReversedLine(bool reversed) = 0;
    virtual void ShowEditorVisuals(float gridAlpha, bool showHint) = 0;
};

}  // namespace Zentrel
