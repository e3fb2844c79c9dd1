#include "game/services/LocalAchievementStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DurableFile.h"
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
    if (Engine::DataFolder::MayWrite(FilePath())) Engine::DurableFile::RemoveLeftovers(FilePath());
    Load();
}

std::filesystem::path LocalAchievementStore::FilePath() const {
    return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

void LocalAchievementStore::Load() {
    const std::filesystem::path file = FilePath();
    const Engine::RegularFile::Result read = Engine::RegularFile::Read(file, kMaxFileSize);
    using Status = Engine::RegularFile::Status;
    if (read.status == Status::Missing) return;  // nothing earned yet
    if (read.status == Status::NotAFile || read.status == Status::Link ||
        read.status == Status::Unreadable) {
        // A folder, a link or anything else in the record's place: left as it is.
        writable_ = false;
        Engine::DataFolder::Tell(
            "Achievements cannot be saved: " + file.filename().string() + " " + read.problem,
            "\"" + file.string() + "\"");
        return;
    }
    nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
    auto list = j.is_object() ? j.find("Unlocked") : j.end();
    bool valid = read.ok() && list != j.end() && list->is_array() &&
                 std::all_of(list->begin(), list->end(), [](auto& n) { return n.is_string(); });
    if (valid) {
        // One look-up per name in a set: a file of many repeats loads in linear time.
        std::unordered_set<std::string> seen;
        for (const auto& name : *list) {
            const std::string& n = name.get_ref<const std::string&>();
            if (seen.insert(n).second) unlocked_.push_back(n);
        }
        return;
    }
    LogError("\"" + file.string() + "\" is damaged");
    if (!Engine::DataFolder::MayWrite(file)) return;  // another game's file: left alone
    // Keep the player's file before anything replaces it, beside any copy kept before.
    std::error_code ec;
    const std::filesystem::path copy = Engine::DurableFile::KeepCopy(file, kCorruptSuffix, ec);
    if (ec) {
        writable_ = false;
        Engine::DataFolder::Tell(
            "Achievements are damaged and cannot be kept aside; nothing new will be recorded",
            "cannot copy \"" + file.string() + "\" to \"" + copy.string() + "\": " + ec.message());
        return;
    }
    Engine::DataFolder::Tell(
        "Achievements were damaged and start afresh; the old file is kept as " +
            copy.filename().string(),
        "\"" + copy.string() + "\"");
}

void LocalAchievementStore::Achieve(int achievementNumber) {
    const std::string name = catalogue_.NameOf(achievementNumber);
    if (name.empty()) {
        LogError("no achievement has the number " + std::to_string(achievementNumber));
        return;
    }
    if (HasAchievement(name)) return;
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
