/*
 * Moves the scene between playing and editing. Director::gameMode is set first, Director::Init
 * then runs under the new mode, and navigation goes last to the layer that fits it. A missing
 * Director or UIManager instance skips just the steps that need it.
 */
#include "game/sandbox/SandboxModeSwitch.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/Director.h"
#include "game/menus/MenuButtonSandbox.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxManager.h"

namespace Zentrel {

namespace {

// A sandbox layer of another type also gives null here, so callers need just one test.
LayerSandbox* EditorLayer() {
    return UIManager::instance
               ? dynamic_cast<LayerSandbox*>(UIManager::instance->sandboxLayer.Get())
               : nullptr;
}

}  // namespace

void SandboxModeSwitch::ResetPlayPause() {
    if (LayerSandbox* layer = EditorLayer())
        if (ComponentButton* playPause = layer->PlayPauseButton()) playPause->ResetButton();
}

void SandboxModeSwitch::ShowEditorLayer() {
    LayerSandbox* layer = EditorLayer();
    if (!layer) return;
    UIManager::currentLayer = layer;
    layer->OpenEditorMenu(nullptr);
}

void SandboxModeSwitch::Toggle() {
    // The menu's toggle knows the way; without one in the scene the same table applies.
    if (auto* button = Engine::Runtime::scene().FindObjectOfType<MenuButtonSandbox>(true)) {
        button->Toggle();
    } else {
        // Only Game leads to the editor; any other mode, play-testing included, goes back to Game.
        Director::gameMode =
            Director::gameMode == GameMode::Game ? GameMode::SandboxEdit : GameMode::Game;
        ResetPlayPause();
        if (Director::instance) Director::instance->Init();
    }
    if (Director::gameMode == GameMode::SandboxEdit) {
        ShowEditorLayer();
    } else if (UIManager::instance) {
        UIManager::currentLayer = UIManager::instance->menuLayer;
    }
}

void SandboxModeSwitch::OpenEditor(const std::optional<GameLevel>& level) {
    Director::gameMode = GameMode::SandboxEdit;
    // Opening without a level passes false, so a reversed level edited earlier leaves nothing
    // behind.
    SandboxManager::SetReversed(level && level->reversed);
    ResetPlayPause();
    if (Director::instance) {
        // Stored ahead of Init, so the level is in place while Init runs.
        Director::instance->editingGameLevel = level;
        Director::instance->Init();
    }
    ShowEditorLayer();
}

}  // namespace Zentrel
