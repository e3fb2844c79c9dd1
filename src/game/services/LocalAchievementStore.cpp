/*
 * Remembers earned achievements by name in a list that is read once from a JSON file and written
 * back whole after each addition. Achieve turns a number into a name through the catalogue, skips
 * names already in the list, then adds the name and calls Write. Load runs in the constructor and
 * clears writable_ when the path holds something that must not be replaced, after which Write does
 * nothing.
 */
#include "game/services/LocalAchievementStore.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

namespace Zentrel {

namespace {

void LogError(const std::string& message) {
    Engine::Log::Write(Engine::Log::Level::Error, "LocalAchievementStore: " + message);
}

}  // namespace

LocalAchievementStore::LocalAchievementStore(std::filesystem::path folder,
                                             AchievementCatalogue catalogue)
    : folder_(std::move(folder)), catalogue_(std::move(catalogue)) {
    if (!folder_.empty()) Load();
}

std::filesystem::path LocalAchievementStore::FilePath() const {
    return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

void LocalAchievementStore::Load() {
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // nothing earned yet
    if (!std::filesystem::is_regular_file(file, ec)) {
        // A folder (or anything else) in the record's place: left as it is.
        writable_ = false;
        LogError("\"" + file.string() +
                 "\" is not a file; achievements are kept for this run only");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    try {
        if (in) text.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::failbit);  // unreadable: damaged
    }
    // Text that is not JSON gives a discarded value, which is not an object, so list becomes end
    // and the file counts as damaged.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    auto list = j.is_object() ? j.find("Unlocked") : j.end();
    // An empty list passes, since all_of holds for no elements, while a single entry that is not a
    // string rejects the whole file.
    bool valid = in && list != j.end() && list->is_array() &&
                 std::all_of(list->begin(), list->end(), [](auto& n) { return n.is_string(); });
    if (valid) {
        for (const auto& name : *list) {
            std::string n = name.get<std::string>();
            // Repeated names are dropped and the first of them keeps its place: A, B, A loads as
            // A, B.
            if (std::find(unlocked_.begin(), unlocked_.end(), n) == unlocked_.end())
                unlocked_.push_back(n);
        }
        return;
    }
    // Keep the player's file before anything replaces it, beside any copy kept before.
    const std::filesystem::path copy = Engine::DurableFile::KeepCopy(file, kCorruptSuffix, ec);
    if (ec) {
        writable_ = false;
        LogError("\"" + file.string() + "\" is damaged and cannot be copied aside (" +
                 ec.message() + "); it is left as it is and nothing will be recorded");
        return;
    }
    LogError("\"" + file.string() + "\" is damaged; kept as \"" + copy.string() +
             "\", starting an empty record");
}

void LocalAchievementStore::Achieve(int achievementNumber) {
    const std::string name = catalogue_.NameOf(achievementNumber);
    if (name.empty()) {
        LogError("no achievement has the number " + std::to_string(achievementNumber));
        return;
    }
    if (HasAchievement(name)) return;
    // Added in memory before the write, so HasAchievement answers true for the rest of the run
    // even when the write fails.
    unlocked_.push_back(name);
    Write();
}

bool LocalAchievementStore::HasAchievement(const std::string& achievementName) const {
    return std::find(unlocked_.begin(), unlocked_.end(), achievementName) != unlocked_.end();
}

void LocalAchievementStore::Write() {
    if (folder_.empty() || !writable_) return;
    // The inner braces hold a string and a value, so the library builds an object with one key and
    // not a nested array.
    const std::string text = nlohmann::json{{"Unlocked", unlocked_}}.dump();
    std::string error;
    if (!Engine::DurableFile::Write(FilePath(), text, error)) LogError(error);
}

}  // namespace Zentrel
