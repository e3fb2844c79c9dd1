#pragma once

#include "game/services/AchievementManager.h"

namespace Zentrel {

// Whether the achievement store is running: the achievements panel's tiles pop and click only then.
class SteamManager {
public:
    static bool Initialized() { return AchievementManager::store().Initialized(); }
};

}  // namespace Zentrel
