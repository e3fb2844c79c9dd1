/*
 * Forwards achievement calls to one store held in a static pointer, so all callers share it.
 * OpenDefault or SetStore chooses that store; before that, or after a null, store() builds an
 * UnconnectedAchievementStore on first use, so the forwarding methods need no null test. A report
 * reaches the store first and the listener second.
 */
#include "game/services/AchievementManager.h"

#include "game/services/AchievementCatalogue.h"
#include "game/services/LocalAchievementStore.h"
#include "game/services/UnconnectedAchievementStore.h"
#include "game/utils/DebugUtils.h"

namespace Zentrel {

void AchievementManager::Achieve(int achievementNumber) {
    Halvek::Utils::DebugUtils::Log("Achievement " + std::to_string(achievementNumber));
    store().Achieve(achievementNumber);
    if (listener_) listener_(achievementNumber);
}

bool AchievementManager::HasAchievement(const std::string& achievementName) {
    return store().HasAchievement(achievementName);
}

void AchievementManager::OpenSteamMenu() {
    store().OpenOverlay();
}

void AchievementManager::OpenDefault(const std::filesystem::path& dataFolder) {
    try {
        AchievementCatalogue catalogue =
            AchievementCatalogue::Load(AchievementCatalogue::DefaultFile());
        if (catalogue.store == "local")
            SetStore(std::make_unique<LocalAchievementStore>(dataFolder, std::move(catalogue)));
        else
            SetStore(nullptr);
    } catch (const std::exception& e) {
        // A failure to load the catalogue or build the store ends here, and a store set earlier is
        // dropped too.
        Halvek::Utils::DebugUtils::LogError(std::string("AchievementManager: ") + e.what());
        SetStore(nullptr);
    }
}

void AchievementManager::SetStore(std::unique_ptr<AchievementStore> store) {
    store_ = std::move(store);
}

AchievementStore& AchievementManager::store() {
    if (!store_) store_ = std::make_unique<UnconnectedAchievementStore>();
    return *store_;
}

}  // namespace Zentrel
