#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/AchievementCatalogue.h"
#include "game/services/AchievementStore.h"

namespace Zentrel {

// The player's own record of earned achievements, "achievements.json" in the data folder beside
// "saveData.json":
//
//     {"Unlocked":["FirstSteps","PortalTravel"]}
//
// A new achievement is on disk when Achieve returns (written whole and durably, never half); a
// repeat writes nothing. A file that does not read as this is copied to "achievements.json.corrupt"
// and the record starts empty (the player is told, naming the copy); if no copy can be made the
// record stays in memory and the file is left alone, as is a folder, link or FIFO in its place. An
// empty folder keeps the record in memory only. Failures are logged, never thrown.
class LocalAchievementStore : public AchievementStore {
public:
    static constexpr std::string_view kFileName = "achievements.json";
    static constexpr std::string_view kCorruptSuffix = ".corrupt";
    // A few dozen names; anything past this is not a record of this game.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    LocalAchievementStore(std::filesystem::path folder, AchievementCatalogue catalogue);

    void Achieve(int achievementNumber) override;
    bool HasAchievement(const std::string& achievementName) const override;
    std::vector<std::string> Unlocked() const override { return unlocked_; }
    bool Initialized() const override { return true; }

    std::filesystem::path FilePath() const;

private:
    void Load();
    void Write();

    std::filesystem::path folder_;
    AchievementCatalogue catalogue_;
    std::vector<std::string> unlocked_;
    bool writable_ = true;
};

}  // namespace Zentrel
