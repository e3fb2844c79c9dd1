#include "game/services/AchievementManager.h"

#include "game/utils/DebugUtils.h"

namespace Zentrel {

void AchievementManager::Achieve(int achievementNumber) {
    Halvek::Utils::DebugUtils::Log("Achievement " + std::to_string(achievementNumber));
    if (listener_) listener_(achievementNumber);
}

bool AchievementManager::HasAchievement(const std::string& /*achievementName*/) { return true; }

}  // namespace Zentrel
