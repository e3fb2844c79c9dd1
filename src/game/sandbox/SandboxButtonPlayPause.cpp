/*
 * Starts and ends a play test from one button. OnUp checks the press and the board, then starts
 * PlayAction or PauseAction according to Director::gameMode. Both routines set the new mode, end
 * the current interaction mode, swap the icon and initialise the Director again, and they move the
 * editor's menu and the top buttons in opposite directions.
 */
#include "game/sandbox/SandboxButtonPlayPause.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/rules/Character.h"
#include "game/rules/Diamond.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxManager.h"

namespace Zentrel {

namespace {

bool MenuOpen() {
    return InputContextState::current == InputContext::UIContext;
}

LayerSandbox* EditorLayer() {
    return UIManager::instance ? UIManager::instance->sandboxLayer.Get() : nullptr;
}

LayerMenu* MenuLayer() {
    return UIManager::instance ? UIManager::instance->menuLayer.Get() : nullptr;
}

}  // namespace

void SandboxButtonPlayPause::OnEnter() {
    if (!MenuOpen() && !UIManager::isMenuMoving) ComponentButton::OnEnter();
}

// Runs even while a menu is open or moving, unlike OnEnter, so a hover or press does not outlast
// the pointer's leaving.
void SandboxButtonPlayPause::OnExit() {
    isHovering = false;
    isPressing = false;
    if (interactable())
        NormalButton();
    else
        DisableButton();
}

void SandboxButtonPlayPause::OnDown() {
    ComponentButton::OnDown();
    if (!MenuOpen() && !UIManager::isMenuMoving && interactable()) PopButton(0.9f);
}

void SandboxButtonPlayPause::OnUp() {
    ComponentButton::OnUp();
    if (MenuOpen() || UIManager::isMenuMoving || !isHovering) return;
    PopButton(1);
    const Engine::Scene& scene = Engine::Runtime::scene();
    // The counts cover the whole board, not each half. Drawing keeps at most one character and one
    // diamond per half, so two drawn ones stand on opposite sides.
    if (scene.FindObjectsOfType<Character>(true).size() < 2 ||
        scene.FindObjectsOfType<Diamond>(true).size() < 2)
        return;
    if (Director::gameMode == GameMode::SandboxPlay)
        StartCoroutine(PauseAction());
    else if (Director::gameMode == GameMode::SandboxEdit)
        StartCoroutine(PlayAction());
    else
        return;
    // ShowIcon only stores the hover colour, so the look is chosen again here.
    if (isHovering)
        HoverButton();
    else
        NormalButton();
    PlayInteractSFX();
}

void SandboxButtonPlayPause::ShowIcon(const std::string& sprite, Engine::Rgba hover) {
    if (image) image->sprite = sprite;
    hoverColor = hover;
}

void SandboxButtonPlayPause::ResetButton() {
    ShowIcon(playSprite, playHoverColor);
}

Engine::Routine SandboxButtonPlayPause::PlayAction() {
    Director::gameMode = GameMode::SandboxPlay;
    SandboxManager::SetInteractionMode(InteractionMode::None);
    ShowIcon(pauseSprite, pauseHoverColor);
    if (LayerSandbox* layer = EditorLayer()) layer->CloseEditorMenu(this);
    if (Director::instance) Director::instance->Init();
    Engine::WaitWhile moving{[] { return UIManager::isMenuMoving.Running(); }};
    co_await moving;
    // The menu layer is looked up after the wait, so one that has gone meanwhile is skipped.
    if (LayerMenu* menu = MenuLayer())
        menu->ChangeTopButtonsSize({1, 1}, 0.25f, Engine::Ease::OutBack);
}

Engine::Routine SandboxButtonPlayPause::PauseAction() {
    // Held over the pause, until the editor's menu takes its own move.
    const RunningCount::Hold move = UIManager::isMenuMoving.Begin();
    Director::gameMode = GameMode::SandboxEdit;
    SandboxManager::SetInteractionMode(InteractionMode::None);
    ShowIcon(playSprite, playHoverColor);
    if (LayerMenu* menu = MenuLayer())
        menu->ChangeTopButtonsSize({0, 0}, 0.25f, Engine::Ease::InBack);
    if (Director::instance) Director::instance->Init();
    // As long as the top buttons take to shrink, so the editor's menu opens once they are gone.
    co_await Engine::WaitForSecondsRealtime{0.25f};
    if (LayerSandbox* layer = EditorLayer()) layer->OpenEditorMenu(this);
}

}  // namespace Zentrel
