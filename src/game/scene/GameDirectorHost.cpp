/*
 * Forwards the scene driver's calls to the editor, the menus and the board's lines, and keeps no
 * state of its own. The editor's manager comes in as an argument, while the selection frame, the
 * grid lines and the UI manager are looked up through their static references during the call.
 * Where such a reference is empty, that part of the call does nothing, so a scene without menus
 * takes the same path.
 */
#include "game/scene/GameDirectorHost.h"

#include "engine/core/Runtime.h"
#include "game/input/InputDeviceInterface.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButtonLevel.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/EditedLevel.h"
#include "game/sandbox/EditorHistory.h"
#include "game/sandbox/GridLines.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SelectionFrame.h"

namespace Zentrel {

GameDirectorHost& GameDirectorHost::Shared() {
    static GameDirectorHost host;
    return host;
}

void GameDirectorHost::KeepEditedLevel() {
    EditedLevel::Keep();
}

void GameDirectorHost::HandHeartPrompts(InputPromptSprite* subtract, InputPromptSprite* add) {
    if (UIManager::instance && UIManager::instance->inputDeviceInterface)
        UIManager::instance->inputDeviceInterface->SetHeartOperations(subtract, add);
}

// The list also holds the packs' opener, which is another type, so the cast picks out the arrows
// and passes over the rest.
void GameDirectorHost::ShowLevelInMenu(int levelIndex) {
    if (UIManager::instance && UIManager::instance->menuLayer)
        for (auto& button : UIManager::instance->menuLayer->levelButtons)
            if (auto* level = dynamic_cast<MenuButtonLevel*>(button.Get())) level->Init(levelIndex);
}

void GameDirectorHost::RecalculateMenu() {
    if (UIManager::instance && UIManager::instance->menuLayer)
        UIManager::instance->menuLayer->CalculateMenu();
}

void GameDirectorHost::ClearEditorHistory() {
    EditorHistory::Clear();
}

void GameDirectorHost::MarkEditorChanged() {
    EditorHistory::MarkChanged();
}

void GameDirectorHost::EnableEditor(SandboxManager& editor, bool enabled) {
    editor.SetEnabled(enabled);
}

void GameDirectorHost::PrepareEditor(SandboxManager& editor) {
    editor.SetSandboxManagerVariables();
}

void GameDirectorHost::ApplyEditorRules(SandboxManager& editor) {
    editor.ApplyFinalRules();
}

bool GameDirectorHost::EditorReversed() const {
    return SandboxManager::reversed();
}

void GameDirectorHost::SetEditorReversed(bool reversed) {
    SandboxManager::SetReversed(reversed);
}

void GameDirectorHost::ResetSelectionFrame() {
    if (SelectionFrame* frame = SelectionFrame::inScene.Get()) frame->ResetSelectionMode();
}

// Refreshes the reference that ResetSelectionFrame and AnimateSelectionFrame read; while it is
// empty, both do nothing.
void GameDirectorHost::FindSelectionFrame() {
    SelectionFrame::inScene = Engine::Runtime::scene().FindObjectOfType<SelectionFrame>();
}

void GameDirectorHost::AnimateSelectionFrame(Engine::Vec2 size, Engine::Ease ease, float delay) {
    if (SelectionFrame* frame = SelectionFrame::inScene.Get())
        frame->AnimateSelectionFrame(size, ease, delay);
}

void GameDirectorHost::SetReversedLine(bool reversed) {
    if (GridLines::instance) GridLines::instance->SetReversedLine(reversed);
}

// Treats the grid lines and the mode changer's icon separately, so that a missing one does not
// hold back the other. The changer is taken to be the last entry in the layer's list.
// AddEntityPanel fills that list in the order of the settings, so the changer must stay last
// there.
void GameDirectorHost::ShowEditorVisuals(float gridAlpha, bool showHint) {
    if (GridLines* lines = GridLines::instance.Get()) {
        lines->SetGameGrid(gridAlpha);
        // In the editor the board shades where the selected piece may not go.
        if (showHint) {
            const SandboxButtonEntity* entry = LayerSandbox::SelectedEntity();
            // With no entry selected this passes false.
            lines->ShowCantPlace(entry && entry->willPlaceOut);
        } else {
            lines->ResetCantPlace();
        }
    }
    // The mode changer's icon follows the reversed flag.
    if (UIManager::instance)
        if (auto* layer = UIManager::instance->sandboxLayer.Get();
            layer && !layer->allEntityButtons.empty())
            if (auto* changer =
                    dynamic_cast<SandboxButtonEntity*>(layer->allEntityButtons.back().Get()))
                changer->SetSprite();
}

}  // namespace Zentrel
