/*
 * Answers the services by looking up the live scene driver and menu on each call, so the host
 * keeps no state and requests do nothing while either is absent.
 */
#include "game/scene/GameServiceHost.h"

#include "game/flow/Director.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

GameServiceHost& GameServiceHost::Shared() {
    static GameServiceHost host;
    return host;
}

// Null without a driver or a played level; otherwise it points at the driver's level, not a copy.
const GameLevel* GameServiceHost::PlayedLevel() const {
    const Director* director = Director::instance.Get();
    return director && director->playedLevel ? &*director->playedLevel : nullptr;
}

bool GameServiceHost::HasDriver() const {
    return static_cast<bool>(Director::instance);
}

void GameServiceHost::StartLevel() {
    if (Director::instance) Director::instance->Init();
}

void GameServiceHost::CloseMenu() {
    if (UIManager::instance && UIManager::instance->menuLayer)
        UIManager::instance->menuLayer->CloseMenu();
}

}  // namespace Zentrel
