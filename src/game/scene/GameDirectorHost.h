#pragma once

#include "game/flow/DirectorHost.h"

namespace Zentrel {

// The editor and the menus, as the scene driver's starts move them: the editor's manager, history
// and kept level, the selection frame, the grid lines, the editor's layer and the menu's level
// select, each found in the scene at the moment of the call. The game scene installs it.
class GameDirectorHost : public DirectorHost {
public:
    static GameDirectorHost& Shared();

    void KeepEditedLevel() override;
    void HandHeartPrompts(InputPromptSprite* subtract, InputPromptSprite* add) override;
    void ShowLevelInMenu(int levelIndex) override;
    void RecalculateMenu() override;
    void ClearEditorHistory() override;
    void MarkEditorChanged() override;
    void EnableEditor(SandboxManager& editor, bool enabled) override;
    void PrepareEditor(SandboxManager& editor) override;
    void ApplyEditorRules(SandboxManager& editor) override;
    bool EditorReversed() const override;
    void SetEditorReversed(bool reversed) override;
    void ResetSelectionFrame() override;
    void FindSelectionFrame() override;
    void AnimateSelectionFrame(Engine::Vec2 size, Engine::Ease ease, float delay) override;
    void SetReversedLine(bool reversed) override;
    void ShowEditorVisuals(float gridAlpha, bool showHint) override;
};

}  // namespace Zentrel
