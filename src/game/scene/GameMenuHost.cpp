/*
 * Carries the main menu's requests to the editor's layer, its selection frame and the grid lines.
 * Each request looks its target up afresh and does nothing when it is missing, so the menu also
 * works without an editor.
 */
#include "game/scene/GameMenuHost.h"

#include "game/menus/UIManager.h"
#include "game/sandbox/GridLines.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SelectionFrame.h"

namespace Zentrel {

namespace {

// The one way from the UI manager to the editor's layer; null when either is missing, which
// callers test for or hand on.
LayerSandbox* Editor() {
    return UIManager::instance ? UIManager::instance->sandboxLayer.Get() : nullptr;
}

}  // namespace

GameMenuHost& GameMenuHost::Shared() {
    static GameMenuHost host;
    return host;
}

Layer* GameMenuHost::EditorLayer() const {
    return Editor();
}

void GameMenuHost::CloseEditorMenu() {
    if (LayerSandbox* editor = Editor()) editor->CloseEditorMenu(nullptr);
}

void GameMenuHost::OpenEditorMenu() {
    if (LayerSandbox* editor = Editor()) editor->OpenEditorMenu(nullptr);
}

void GameMenuHost::SizePlayPause(Engine::Vec2 size, float duration, Engine::Ease ease) {
    if (LayerSandbox* editor = Editor())
        if (ComponentButton* playPause = editor->PlayPauseButton())
            editor->ChangeButtonSize(*playPause, size, duration, ease, 0);
}

void GameMenuHost::SizeSelectionFrame(Engine::Vec2 size, Engine::Ease ease) {
    if (SelectionFrame* frame = SelectionFrame::inScene.Get())
        frame->AnimateSelectionFrame(size, ease, 0);
}

void GameMenuHost::GridStyleChanged() {
    if (GridLines::instance) GridLines::instance->ChangeGridSprite();
}

}  // namespace Zentrel
