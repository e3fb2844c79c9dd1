#include "game/services/PackLibrary.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DurableFile.h"

namespace Zentrel {

namespace fs = std::filesystem;

void PackLibrary::Open(const fs::path& dataFolder, const std::string& folderName) {
    folder_ = dataFolder.empty() ? fs::path() : dataFolder / folderName;
}

void PackLibrary::Close() {
    folder_.clear();
    extra_.reset();
}

void PackLibrary::AddFile(const fs::path& file) {
    extra_ = file;
}

std::vector<PackLibrary::Entry> PackLibrary::List() {
    std::vector<fs::path> files;
    if (extra_) files.push_back(*extra_);
    std::error_code ec;
    if (!folder_.empty() && fs::is_directory(folder_, ec)) {
        std::vector<fs::path> found;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            // Links are not followed: the reader refuses them, and says so.
            if (it->path().extension() == ".json") found.push_back(it->path());
            if (found.size() >= kMaxFiles) break;
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    std::vector<Entry> entries;
    for (const fs::path& file : files) {
        Entry e{file, std::nullopt, {}};
        e.pack = LevelPack::Load(file, e.error);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<fs::path> PackLibrary::Write(const LevelPack& pack, std::string& error) {
    if (folder_.empty()) {
        error = "there is no data folder to keep it in";
        return std::nullopt;
    }
    // The page says why itself: the data folder's own line for a failed save would stay up until
    // this one file was written again.
    if (!Engine::DataFolder::MayWrite(folder_)) {
        error = "another game holds the data folder";
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = folder_.string() + ": cannot be made (" + ec.message() + ")";
        return std::nullopt;
    }
    // A name the file system takes: the title's letters, digits and a few marks.
    std::string name;
    for (unsigned char c : pack.title)
        name += (std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c >= 0x80)
                    ? static_cast<char>(c)
                    : '_';
    name = name.substr(0, 60);
    if (name.find_first_not_of(" _") == std::string::npos) name = "pack";
    fs::path file = folder_ / (name + ".json");
    for (int n = 2; fs::exists(fs::symlink_status(file, ec)); ++n)
        file = folder_ / (name + " " + std::to_string(n) + ".json");
    if (!Engine::DurableFile::Write(file, pack.Text(), error)) return std::nullopt;
    return file;
}

}  // namespace Zentrel
