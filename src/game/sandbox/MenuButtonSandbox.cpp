/*
 * Switches between the game's own levels and the editor, driven by a table from the current mode
 * to the next mode and an icon. Awake has to fill the table before Start reads it for the first
 * icon; a press then runs Toggle, which sets the mode and leaves the icon to ChangeSprite, a
 * coroutine that waits for the menus to stop moving.
 */
#include "game/sandbox/MenuButtonSandbox.h"

#include "game/flow/Director.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/sandbox/LayerSandbox.h"

namespace Zentrel {

void MenuButtonSandbox::BuildMapping() {
    toggleMapping = {{GameMode::Game, {GameMode::SandboxEdit, editorIcon}},
                     {GameMode::SandboxEdit, {GameMode::Game, gameIcon}},
                     {GameMode::SandboxPlay, {GameMode::Game, gameIcon}}};
}

void MenuButtonSandbox::Start() {
    MenuButton::Start();
    auto it = toggleMapping.find(Director::gameMode);
    if (buttonIcon && it != toggleMapping.end()) buttonIcon->sprite = it->second.second;
}

void MenuButtonSandbox::Toggle() {
    auto it = toggleMapping.find(Director::gameMode);
    if (it == toggleMapping.end()) return;
    const GameMode next = it->second.first;
    // The new mode's row names the mode the button leads to next.
    const std::string icon = toggleMapping[next].second;
    // Written before the calls below, so that they already find the new mode.
    Director::gameMode = next;
    if (UIManager::instance) {
        if (UIManager::instance->menuLayer) UIManager::instance->menuLayer->CloseMenu();
        if (UIManager::instance->sandboxLayer) UIManager::instance->sandboxLayer->ResetPlayPause();
    }
    StartCoroutine(ChangeSprite(icon));
    if (Director::instance) Director::instance->Init();
}

Engine::Routine MenuButtonSandbox::ChangeSprite(std::string icon) {
    Engine::WaitWhile moving{[] { return UIManager::isMenuMoving.Running(); }};
    co_await moving;
    if (buttonIcon) buttonIcon->sprite = icon;
}

}  // namespace Zentrel
