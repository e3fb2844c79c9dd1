#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/services/AchievementStore.h"

namespace Zentrel {

// The achievement call points: gameplay reports an achievement by number at fixed moments, the
// achievements panel asks whether a named one is earned. Both go to the store in use: by default
// the player's local record in the data folder (OpenDefault); without one, no store at all (every
// achievement reads as earned, nothing is recorded). A listener (a test) hears every report.
class AchievementManager {
public:
    static void Achieve(int achievementNumber);
    static bool HasAchievement(const std::string& achievementName);
    static void OpenSteamMenu();

    // The store that assets/services/achievements.json names, recording into dataFolder. A file
    // that cannot be read leaves no store, with the reason logged.
    static void OpenDefault(const std::filesystem::path& dataFolder);
    // Replaces the store; null goes back to none.
    static void SetStore(std::unique_ptr<AchievementStore> store);
    static AchievementStore& store();

    static void SetListener(std::function<void(int)> listener) { listener_ = std::move(listener); }

private:
    static inline std::function<void(int)> listener_;
    static inline std::unique_ptr<AchievementStore> store_;
};

}  // namespace Zentrel
