/*
 * Gathers the level files the player picks into one pack. Toggle adds or removes a path in a
 * static list that lasts between calls, and Make loads the files in that order, hands the pack to
 * PackLibrary::Write and empties the list once it is written.
 */
#include "game/sandbox/OwnLevelsPackMaker.h"

#include <algorithm>
#include <ctime>

#include "game/board/LevelPack.h"
#include "game/services/PackLibrary.h"
#include "game/services/PackTuning.h"

namespace Zentrel {

namespace {

std::string Fill(std::string text, const std::string& key, const std::string& value) {
    const std::string mark = "{" + key + "}";
    // Only the first mark is filled, and a text without one comes back unchanged.
    if (const auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M", &local);
    return text;
}

}  // namespace

bool OwnLevelsPackMaker::Toggle(const std::filesystem::path& file) {
    auto it = std::find(chosen_.begin(), chosen_.end(), file);
    if (it != chosen_.end()) {
        chosen_.erase(it);
        return false;
    }
    chosen_.push_back(file);
    return true;
}

bool OwnLevelsPackMaker::IsChosen(const std::filesystem::path& file) {
    return std::find(chosen_.begin(), chosen_.end(), file) != chosen_.end();
}

std::optional<std::filesystem::path> OwnLevelsPackMaker::Make(const PackTuning& tuning,
                                                              std::string& error) {
    if (chosen_.empty()) {
        error = tuning.noneChosen;
        return std::nullopt;
    }
    LevelPack pack;
    pack.title = Fill(tuning.defaultTitle, "date", Now());
    pack.author = tuning.defaultAuthor;
    for (const std::filesystem::path& file : chosen_) {
        std::optional<GameLevel> level = GameLevel::Load(file, error);
        // Returns before Write and leaves chosen_ as it was, so the player can drop that level and
        // try again.
        if (!level) return std::nullopt;
        pack.levels.push_back(std::move(*level));
    }
    std::optional<std::filesystem::path> written = PackLibrary::Write(pack, error);
    // A failed write keeps the choice too.
    if (written) chosen_.clear();
    return written;
}

}  // namespace Zentrel
