#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Zentrel {

// The achievements' numbers and names, and which store records them: design-time values from
// assets/services/achievements.json.
struct AchievementCatalogue {
    struct Entry {
        int number = 0;
        std::string name;
    };

    // "local" (a record in the data folder) or "none" (no store).
    std::string store = "local";
    std::vector<Entry> entries;

    // The name of an achievement number; empty for a number that has none.
    std::string NameOf(int number) const;

    // Throws std::runtime_error naming the file when it cannot be read.
    static AchievementCatalogue Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
};

}  // namespace Zentrel
