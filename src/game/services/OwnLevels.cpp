#include "game/services/OwnLevels.h"

#include <algorithm>
#include <ctime>

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/RegularFile.h"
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
// A new level not kept while it stands as this text: the edited level whose file was deleted
// (so that it does not come back at the next play-test or at the end of the run), or a level
// the game makes again by itself (a generated one).
std::string unkeptText_;

// What List last told about the folder, so that listing again says nothing new.
std::string toldProblem_;

// Tells a problem of the folder once, until it changes.
void TellOnce(const std::string& line, const std::string& detail) {
    if (line == toldProblem_) return;
    toldProblem_ = line;
    if (!line.empty()) Engine::DataFolder::Tell(line, detail);
}

// The owner of the lasting line that says the edited level is not kept, and whether it stands.
constexpr std::string_view kKeepOwner = "own-levels-keep";
bool keepFailing_ = false;

std::string ReadText(const fs::path& file) {
    return Engine::RegularFile::Read(file, GameLevel::kMaxFileSize).text;
}

// Why nothing can be kept in or read from the folder: it is a link (the player's levels would live
// outside the data folder) or a file. Empty when it is a folder or not made yet.
std::string FolderProblem(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (fs::is_symlink(status)) return "is a link; links are not followed";
    if (fs::exists(status) && !fs::is_directory(status)) return "is a file, not a folder";
    return {};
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
    toldProblem_.clear();
    keepFailing_ = false;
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
    unkeptText_.clear();
}

void OwnLevels::StartFrom(const GameLevel& level) {
    StartNew();
    unkeptText_ = ShareCode::FileText(level);
}

void OwnLevels::ContinueIn(const fs::path& file) {
    current_ = file;
    currentText_ = ReadText(file);
    unkeptText_.clear();
}

std::vector<OwnLevels::Entry> OwnLevels::List() {
    std::vector<Entry> entries;
    if (folder_.empty()) return entries;
    if (const std::string problem = FolderProblem(folder_); !problem.empty()) {
        TellOnce("My levels cannot be read: " + std::string(kFolderName) + " " + problem,
                 "\"" + folder_.string() + "\" " + problem);
        return entries;
    }
    std::vector<std::string> links;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".json") continue;
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        // A link may lead anywhere (another user's file, /etc/passwd): not listed, not opened.
        if (fs::is_symlink(status)) {
            links.push_back(file.filename().string());
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        entries.push_back({file.stem().string(), file});
    }
    std::string linksLine;
    if (!links.empty()) {
        std::sort(links.begin(), links.end());
        std::string names;
        for (const std::string& n : links) names += (names.empty() ? "" : ", ") + n;
        linksLine = "My levels leaves out " + std::to_string(links.size()) +
                    (links.size() == 1 ? " link: " : " links: ") + names;
    }
    TellOnce(linksLine, "links in \"" + folder_.string() + "\" are not followed");
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name > b.name; });
    return entries;
}

std::optional<fs::path> OwnLevels::Keep(const GameLevel& level) {
    if (folder_.empty()) return std::nullopt;
    const std::string text = ShareCode::FileText(level);
    if (!current_.empty() && text == currentText_ && fs::exists(current_)) return current_;
    if (current_.empty() && !unkeptText_.empty() && text == unkeptText_) return std::nullopt;
    auto notKept = [](const std::string& why, const std::string& detail) {
        // Held until a level is kept again, so that the editor never seems to have kept it.
        if (!keepFailing_)
            Engine::DataFolder::TellLasting(kKeepOwner, "This level cannot be kept: " + why,
                                            detail);
        keepFailing_ = true;
        return std::nullopt;
    };
    if (const std::string problem = FolderProblem(folder_); !problem.empty())
        return notKept(std::string(kFolderName) + " " + problem,
                       "\"" + folder_.string() + "\" " + problem);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return notKept(ec.message(), "\"" + folder_.string() + "\": " + ec.message());
    fs::path file = current_;
    if (file.empty()) {
        const std::string base = TimeName(clock());
        file = folder_ / (base + ".json");
        for (int n = 2; fs::exists(fs::symlink_status(file, ec)); ++n)
            file = folder_ / (base + " " + std::to_string(n) + ".json");
    }
    // A failed write is told by the data folder ("Progress cannot be saved") and tried again at
    // the next keep.
    if (!Engine::DataFolder::Write(file, text)) {
        DebugUtils::LogError("cannot keep the edited level in " + file.string());
        return std::nullopt;
    }
    if (keepFailing_) Engine::DataFolder::Withdraw(kKeepOwner);
    keepFailing_ = false;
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
        unkeptText_ = text;
    }
    return true;
}

}  // namespace Zentrel
