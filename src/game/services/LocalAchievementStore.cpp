/*
 * Keeps the names of earned achievements in the order they were unlocked and stores them as one
 * JSON list. The constructor loads the file when there is a folder; Achieve turns a number into a
 * name through the catalogue, adds it if it is new and rewrites the file. A damaged file is kept
 * aside and the list starts empty.
 */
#include "game/services/LocalAchievementStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/RegularFile.h"

namespace Zentrel {

namespace {

void LogError(const std::string& message) {
    Engine::Log::Write(Engine::Log::Level::Error, "LocalAchievementStore: " + message);
}

}  // namespace

LocalAchievementStore::LocalAchievementStore(std::filesystem::path folder,
                                             AchievementCatalogue catalogue)
    : folder_(std::move(folder)), catalogue_(std::move(catalogue)) {
    if (folder_.empty()) return;
    // What an interrupted write left; never while another game may be writing here.
    Engine::DataFolder::RemoveLeftovers(FilePath());
    Load();
}

std::filesystem::path LocalAchievementStore::FilePath() const {
    return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

void LocalAchievementStore::Load() {
    const std::filesystem::path file = FilePath();
    // A folder, a link or anything else in the record's place: left as it is.
    const Engine::RegularFile::Result read =
        Engine::DataFolder::ReadStore(file, kMaxFileSize, "Achievements", writable_);
    if (read.notOurs() || read.status == Engine::RegularFile::Status::Missing) return;
    nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
    auto list = j.is_object() ? j.find("Unlocked") : j.end();
    // The order shields the later tests: the iterator is compared with the end before it is used,
    // and a single entry that is not a string makes the whole file count as damaged.
    bool valid = read.ok() && list != j.end() && list->is_array() &&
                 std::all_of(list->begin(), list->end(), [](auto& n) { return n.is_string(); });
    if (valid) {
        // One look-up per name in a set: a file of many repeats loads in linear time.
        std::unordered_set<std::string> seen;
        for (const auto& name : *list) {
            const std::string& n = name.get_ref<const std::string&>();
            // insert reports whether the name is new, so A, B, A loads as A, B, in the order of
            // first appearance.
            if (seen.insert(n).second) unlocked_.push_back(n);
        }
        return;
    }
    LogError("\"" + file.string() + "\" is damaged");
    Engine::DataFolder::KeepDamaged(
        file, kCorruptSuffix,
        "Achievements are damaged and cannot be kept aside; nothing new will be recorded",
        "Achievements were damaged and start afresh; the old file is kept as ", writable_);
}

void LocalAchievementStore::Achieve(int achievementNumber) {
    const std::string name = catalogue_.NameOf(achievementNumber);
    if (name.empty()) {
        LogError("no achievement has the number " + std::to_string(achievementNumber));
        return;
    }
    if (HasAchievement(name)) return;
    // Added before the write, so the achievement counts for this run even when Write has no folder
    // or may not replace the file.
    unlocked_.push_back(name);
    Write();
}

bool LocalAchievementStore::HasAchievement(const std::string& achievementName) const {
    return std::find(unlocked_.begin(), unlocked_.end(), achievementName) != unlocked_.end();
}

void LocalAchievementStore::Write() {
    if (folder_.empty() || !writable_) return;
    const std::string text = nlohmann::json{{"Unlocked", unlocked_}}.dump();
    Engine::DataFolder::Write(FilePath(), text);
}

}  // namespace Zentrel
