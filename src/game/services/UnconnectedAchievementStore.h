#pragma once

#include "game/services/AchievementStore.h"

namespace Zentrel {

// No store behind it: reports go nowhere, every achievement reads as earned (so a panel shows them
// all unlocked) and the store is never running.
class UnconnectedAchievementStore : public AchievementStore {
public:
    void Achieve(int) override {}
    bool HasAchievement(const std::string&) const override { return true; }
    std::vector<std::string> Unlocked() const override { return {}; }
    bool Initialized() const override { return false; }
};

}  // namespace Zentrel
