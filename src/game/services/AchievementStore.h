#pragma once

#include <string>
#include <vector>

namespace Zentrel {

// Where reported achievements go. AchievementManager forwards to the one in use; the achievements
// panel reads it back.
class AchievementStore {
public:
    virtual ~AchievementStore() = default;

    // A report by number; the same number again is a repeat and changes nothing.
    virtual void Achieve(int achievementNumber) = 0;
    // Whether the achievement of that name is earned.
    virtual bool HasAchievement(const std::string& achievementName) const = 0;
    // The earned achievements' names, in the order they were earned.
    virtual std::vector<std::string> Unlocked() const = 0;
    // Whether the store is running (the panel's tiles respond only then).
    virtual bool Initialized() const = 0;
    // Shows the store's own overlay, where it has one.
    virtual void OpenOverlay() {}
};

}  // namespace Zentrel
