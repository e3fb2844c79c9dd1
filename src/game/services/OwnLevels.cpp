#include "game/services/OwnLevels.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/prefs/DurableFile.h"
#include "game/board/ShareCode.h"
#include "game/utils/DebugUtils.h"

using Halvek::Utils::DebugUtils;
namespace fs = std::filesystem;

namespace Zentrel {

namespace {

fs::path folder_;
fs::path current_;
// The text current_ was last given, so that an unchanged level is not written again.
std::string currentText_;
// The text of the edited level whose file was deleted: left alone until the board changes, so
// that a deleted level does not come back at the next play-test or at the end of the run.
std::string deletedText_;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "2026-12-24 07-06-15" in local time: readable in a file list, and no colon for the systems
// that refuse one in a name.
std::string TimeName(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d %H-%M-%S", &local);
    return name;
}

}  // namespace

void OwnLevels::Open(const fs::path& dataFolder) {
    folder_ = dataFolder.empty() ? fs::path() : dataFolder / kFolderName;
    StartNew();
}

void OwnLevels::Close() {
    folder_.clear();
    StartNew();
}

bool OwnLevels::IsOpen() {
    return !folder_.empty();
}

fs::path OwnLevels::Folder() {
    return folder_;
}

fs::path OwnLevels::Current() {
    return current_;
}

void OwnLevels::StartNew() {
    current_.clear();
    currentText_.clear();
    deletedText_.clear();
}

void OwnLevels::ContinueIn(const fs::path& file) {
    current_ = file;
    currentText_ = ReadText(file);
    deletedText_.clear();
}

std::vector<OwnLevels::Entry> OwnLevels::List() {
    std::vector<Entry> entries;
    if (folder_.empty()) return entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(ec)) continue;
        entries.push_back({file.stem().string(), file});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name > b.name; });
    return entries;
}

std::optional<fs::path> OwnLevels::Keep(const GameLevel& level) {
    if (folder_.empty()) return std::nullopt;
    const std::string text = ShareCode::FileText(level);
    if (!current_.empty() && text == currentText_ && fs::exists(current_)) return current_;
    if (current_.empty() && !deletedText_.empty() && text == deletedText_) return std::nullopt;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        DebugUtils::LogError("cannot keep the edited level: " + folder_.string() + ": " +
                             ec.message());
        return std::nullopt;
    }
    fs::path file = current_;
    if (file.empty()) {
        const std::string base = TimeName(clock());
        file = folder_ / (base + ".json");
        for (int n = 2; fs::exists(file); ++n)
            file = folder_ / (base + " " + std::to_string(n) + ".json");
    }
    std::string error;
    if (!Engine::DurableFile::Write(file, text, error)) {
        DebugUtils::LogError("cannot keep the edited level: " + error);
        return std::nullopt;
    }
    current_ = file;
    currentText_ = text;
    return file;
}

bool OwnLevels::Delete(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::remove(file, ec)) {
        error = file.string() + ": " + (ec ? ec.message() : "no such level");
        return false;
    }
    // The level on the board was this one: it is not kept again as it stands; changed, it is a
    // new level in a new file.
    if (file == current_) {
        const std::string text = currentText_;
        StartNew();
        deletedText_ = text;
    }
    return true;
}

}  // namespace Zentrel
