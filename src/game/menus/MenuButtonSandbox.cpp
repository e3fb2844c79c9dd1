/*
 * Switches between the game and the sandbox editor. For the current mode toggleMapping gives the
 * next one and an icon; a hovered release looks them up, changes the mode, closes the menu and
 * runs the Director's Init. BuildMapping has to run before the first release, as Toggle does
 * nothing for a mode it can't find.
 */
#include "game/menus/MenuButtonSandbox.h"

#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/menus/Layer.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/SandboxModeSwitch.h"

namespace Zentrel {

namespace {

Layer* MenuLayer() {
    return UIManager::instance ? UIManager::instance->menuLayer.Get() : nullptr;
}

}  // namespace

void MenuButtonSandbox::BuildMapping() {
    toggleMapping = {{GameMode::Game, {GameMode::SandboxEdit, editorIcon}},
                     {GameMode::SandboxEdit, {GameMode::Game, gameIcon}},
                     {GameMode::SandboxPlay, {GameMode::Game, gameIcon}}};
}

void MenuButtonSandbox::OnDown() {
    ComponentButton::OnDown();
    if (!UIManager::isMenuMoving && interactable() && isHovering) PopButton(0.9f);
}

void MenuButtonSandbox::OnUp() {
    ComponentButton::OnUp();
    if (UIManager::isMenuMoving) return;
    PopButton(1);
    if (!isHovering) return;
    Toggle();
    PlayInteractSFX();
}

void MenuButtonSandbox::OnSelect() {
    ComponentButton::OnSelect();
    if (Layer* menu = MenuLayer()) {
        menu->RecordSelectedButton(this);
        menu->SetLastSelected(this);
    }
}

void MenuButtonSandbox::OnDeselect() {
    ComponentButton::OnDeselect();
    // Another button may have recorded itself by now, so only this button's own record is cleared.
    if (Layer* menu = MenuLayer(); menu && menu->SelectedButton() == this)
        menu->RecordSelectedButton(nullptr);
}

void MenuButtonSandbox::PopButton(float target) {
    if (InputContextState::current == InputContext::UIContext) ComponentButton::PopButton(target);
}

void MenuButtonSandbox::ResetVisual() {
    if (!UIManager::isMenuMoving) ComponentButton::ResetVisual();
}

void MenuButtonSandbox::Toggle() {
    auto it = toggleMapping.find(Director::gameMode);
    if (it == toggleMapping.end()) return;
    // From Game the next mode is SandboxEdit and the icon is that row's gameIcon; from SandboxPlay
    // it is Game with editorIcon.
    const GameMode next = it->second.first;
    // The new mode's row names the mode the button leads to next.
    const std::string icon = toggleMapping[next].second;
    Director::gameMode = next;
    // Closing the main menu opens the editor's menu when the editor is next.
    if (Layer* menu = MenuLayer()) menu->CloseMenu();
    SandboxModeSwitch::ResetPlayPause();
    StartCoroutine(ChangeSprite(icon));
    if (Director::instance) Director::instance->Init();
}

// icon is taken by value because the coroutine can outlive Toggle's own string. The sprite changes
// only once the menu has stopped moving.
Engine::Routine MenuButtonSandbox::ChangeSprite(std::string icon) {
    Engine::WaitWhile moving{[] { return UIManager::isMenuMoving; }};
    co_await moving;
    if (buttonIcon) buttonIcon->sprite = icon;
}

}  // namespace Zentrel
