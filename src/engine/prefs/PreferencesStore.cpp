#include "engine/prefs/PreferencesStore.h"

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/RegularFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Where SDL_GetPrefPath("Halvek", "Zentrel") puts its folder on Linux.
constexpr const char* kOrganisation = "Halvek";
constexpr const char* kApplication = "Zentrel";

std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// The per-user data folder, as the XDG base directories name it.
fs::path DefaultFolder() {
    fs::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored like an empty one.
    if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        base = *xdg;
    } else if (auto home = NonEmptyEnv("HOME")) {
        base = fs::path(*home) / ".local" / "share";
    } else {
        return {};
    }
    return base / kOrganisation / kApplication;
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

fs::path PreferencesStore::ResolveFolder(std::optional<std::string> commandLineDir,
                                         std::string* error) {
    fs::path folder;
    if (commandLineDir && !commandLineDir->empty()) {
        folder = *commandLineDir;
    } else if (auto env = NonEmptyEnv("ZENTREL_DATA_DIR")) {
        folder = *env;
    } else {
        folder = DefaultFolder();
        if (folder.empty()) {
            const std::string why =
                "neither XDG_DATA_HOME nor HOME is set; settings and progress will not be kept";
            if (error) *error = why;
            Log::Write(Log::Level::Error, "PreferencesStore: " + why);
            return {};
        }
    }
    std::error_code ec;
    std::string why;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        why = Quoted(folder) + " is a file, not a folder";
    } else if (fs::create_directories(folder, ec); ec) {
        why = "cannot create the data folder " + Quoted(folder) + ": " + ec.message();
    } else if (!fs::is_directory(folder, ec)) {
        why = "the data folder " + Quoted(folder) + " is not a folder";
    }
    if (!why.empty()) {
        if (error) *error = why;
        Log::Write(Log::Level::Error, "PreferencesStore: " + why);
        return {};
    }
    if (error) error->clear();
    return folder;
}

void PreferencesStore::Open(fs::path dataFolder) {
    folder = std::move(dataFolder);
    open = true;
    loaded = false;
    writable = !folder.empty();
    ints.clear();
    bools.clear();
    if (folder.empty()) {
        Log::Write(Log::Level::Error, "PreferencesStore: no data folder; keeping values in memory");
        return;
    }
    // A temporary file is only ever complete once it has been renamed; one still lying here is
    // what a crash between writing and renaming left behind. The real file is still the old one.
    DataFolder::RemoveLeftovers(FilePath());
}

fs::path PreferencesStore::FilePath() const {
    return folder.empty() ? fs::path() : folder / kFileName;
}

int PreferencesStore::GetInt(std::string_view key, int fallback) {
    if (!EnsureLoaded("GetInt")) return fallback;
    const int* found = Find(ints, key);
    return found ? *found : fallback;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    if (EnsureLoaded("SetInt")) Set(ints, key, value);
}

bool PreferencesStore::GetBool(std::string_view key, bool fallback) {
    if (!EnsureLoaded("GetBool")) return fallback;
    const bool* found = Find(bools, key);
    return found ? *found : fallback;
}

void PreferencesStore::SetBool(std::string_view key, bool value) {
    if (EnsureLoaded("SetBool")) Set(bools, key, value);
}

bool PreferencesStore::HasInt(std::string_view key) {
    return EnsureLoaded("HasInt") && Find(ints, key) != nullptr;
}

bool PreferencesStore::HasBool(std::string_view key) {
    return EnsureLoaded("HasBool") && Find(bools, key) != nullptr;
}

std::string PreferencesStore::Serialize() const {
    // ordered_json keeps the members in the order written: IntData before BoolData, Key before
    // Value.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["IntData"] = nlohmann::ordered_json::array();
    root["BoolData"] = nlohmann::ordered_json::array();
    for (const auto& [key, value] : ints) {
        root["IntData"].push_back({{"Key", key}, {"Value", value}});
    }
    for (const auto& [key, value] : bools) {
        root["BoolData"].push_back({{"Key", key}, {"Value", value}});
    }
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool PreferencesStore::EnsureLoaded(std::string_view operation) {
    if (!open) {
        Log::Write(Log::Level::Error, "PreferencesStore: " + std::string(operation) +
                                          " before the store was opened; ignored");
        return false;
    }
    if (!loaded) Load();
    return true;
}

void PreferencesStore::Load() {
    loaded = true;
    if (folder.empty()) return;

    const fs::path file = FilePath();
    // A folder, a link or anything else that is no file of ours is the player's own: it is
    // neither read, moved nor replaced, and this run keeps its values in memory.
    RegularFile::Result read =
        DataFolder::ReadStore(file, kMaxFileSize, "Settings and progress", writable);
    if (read.notOurs()) return;
    if (read.status == RegularFile::Status::Missing) {
        // First start: the empty store goes to disk before anything is read.
        std::error_code ec;
        fs::create_directories(folder, ec);
        WriteFile();
        return;
    }

    std::optional<std::string> problem;
    if (read.status == RegularFile::Status::TooLarge)
        problem = "the file " + read.problem;
    else
        problem = Parse(read.text);
    if (!problem) return;

    Log::Write(Log::Level::Error, "PreferencesStore: " + Quoted(file) +
                                      " is not a preferences file (" + *problem +
                                      "); starting from empty data");
    ints.clear();
    bools.clear();
    DataFolder::KeepDamaged(
        file, kCorruptSuffix,
        "Saved progress is damaged and cannot be kept aside; it is left as it "
        "is and nothing will be saved",
        "Saved progress was damaged and starts afresh; the old file is kept as ", writable);
    WriteFile();
}

std::optional<std::string> PreferencesStore::Parse(const std::string& text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only a syntax error: a number too large for any type (1e400) is refused too.
        return std::string(e.what());
    }
    if (!root.is_object()) return "the top level is not an object";

    // Both arrays hold objects of a text Key and a Value of the array's type.
    auto readArray = [&root](const char* name, auto& entries,
                             auto readValue) -> std::optional<std::string> {
        const auto member = root.find(name);
        if (member == root.end()) return std::string(name) + " is missing";
        if (!member->is_array()) return std::string(name) + " is not an array";
        for (std::size_t i = 0; i < member->size(); ++i) {
            const auto& entry = (*member)[i];
            const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) return where + " is not an object";
            const auto key = entry.find("Key");
            if (key == entry.end() || !key->is_string()) return where + ".Key is not a text";
            const auto value = entry.find("Value");
            if (value == entry.end()) return where + ".Value is missing";
            auto read = readValue(*value);
            if (!read) return where + ".Value has the wrong type";
            entries.emplace_back(key->template get<std::string>(), *read);
        }
        return std::nullopt;
    };
    auto readInt = [](const nlohmann::json& value) -> std::optional<int> {
        if (!value.is_number_integer()) return std::nullopt;
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return std::nullopt;
            return static_cast<int>(n);
        }
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(n);
    };
    auto readBool = [](const nlohmann::json& value) -> std::optional<bool> {
        if (!value.is_boolean()) return std::nullopt;
        return value.get<bool>();
    };

    Entries<int> readInts;
    Entries<bool> readBools;
    if (auto problem = readArray("IntData", readInts, readInt)) return problem;
    if (auto problem = readArray("BoolData", readBools, readBool)) return problem;
    ints = std::move(readInts);
    bools = std::move(readBools);
    return std::nullopt;
}

void PreferencesStore::WriteFile() {
    if (!writable) return;
    // The rename replaces the old file in one step: a reader sees the old text or the new one.
    DataFolder::Write(FilePath(), Serialize(), beforeReplace);
}

template <typename T>
T* PreferencesStore::Find(Entries<T>& entries, std::string_view key) {
    for (auto& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

template <typename T>
void PreferencesStore::Set(Entries<T>& entries, std::string_view key, T value) {
    if (T* found = Find(entries, key)) {
        *found = value;
    } else {
        entries.emplace_back(std::string(key), value);
    }
    WriteFile();
}

}  // namespace Engine
