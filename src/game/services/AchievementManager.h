#pragma once

#include <functional>
#include <string>

namespace Zentrel {

// The store's achievement call points. No store is connected in this program: a report goes to
// the development log and to an optional listener (a connected build, or a test), nothing else.
class AchievementManager {
public:
    static void Achieve(int achievementNumber);
    static bool HasAchievement(const std::string& achievementName);
    static void OpenSteamMenu() {}

    static void SetListener(std::function<void(int)> listener) { listener_ = std::move(listener); }

private:
    static inline std::function<void(int)> listener_;
};

}  // namespace Zentrel
