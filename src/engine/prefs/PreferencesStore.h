#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "engine/prefs/DurableFile.h"

namespace Engine {

// A key-value store of integers and booleans, kept in memory and in one small JSON file,
// "saveData.json", in a data folder. The file is one line of compact JSON:
//
//     {"IntData":[{"Key":"MusicStatus","Value":0}],"BoolData":[{"Key":"Done","Value":true}]}
//
// Entries stand in the order their keys were first set; setting a key again replaces its value in
// place. Integers and booleans are separate, so one key text may exist once in each.
//
// Open only names the folder; the file is loaded by the first read or write after it, and a first
// start with no file writes the empty store ({"IntData":[],"BoolData":[]}) at that moment. Every
// set rewrites the whole file at once, through a temporary file that is synced to the disk and then
// renamed over the old one (the folder is synced after the rename), so that a crash or a power cut
// leaves either the old file or the new one.
//
// A file that is not this JSON, or not of this layout (a value of the wrong type or out of range),
// is copied to "saveData.json.corrupt" and replaced by the empty store: a player's data is never
// thrown away without a copy, and the player is told, naming the copy. If the copy cannot be made,
// the store runs in memory only and leaves the file alone. A folder, a link or a FIFO in the file's
// place is left alone too (never read, never followed): the store runs in memory only and says so
// once, in every run. Writes go through DataFolder: none while another game holds the folder, and
// a failed one is told to the player.
//
// Main thread only. Failures are logged and never thrown.
class PreferencesStore {
public:
    static constexpr std::string_view kFileName = "saveData.json";
    static constexpr std::string_view kCorruptSuffix = ".corrupt";
    // A few hundred bytes in use; anything past this is not a preferences file.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The data folder: the command-line folder if given, else $ZENTREL_DATA_DIR if set and not
    // empty, else the per-user data folder (on Linux $XDG_DATA_HOME/Halvek/Zentrel, or
    // ~/.local/share/Halvek/Zentrel). The folder is created with its parents. Answers an empty
    // path, with the reason in error, when there is no home to put the default folder in or the
    // folder cannot be made (a file in its place, no permission).
    static std::filesystem::path ResolveFolder(std::optional<std::string> commandLineDir,
                                               std::string* error = nullptr);

    // Starts the store on folder/saveData.json; forgets anything held before. A leftover temporary
    // file from an interrupted write is removed here. An empty folder keeps the store in memory
    // only.
    void Open(std::filesystem::path folder);

    bool IsOpen() const { return open; }
    // folder/saveData.json; empty before Open or without a folder.
    std::filesystem::path FilePath() const;

    // The stored integer, or fallback when the key has no integer entry. A read never writes,
    // except that the first access after Open loads the file (see above).
    int GetInt(std::string_view key, int fallback);
    // Stores the integer and rewrites the file before returning.
    void SetInt(std::string_view key, int value);
    bool GetBool(std::string_view key, bool fallback);
    void SetBool(std::string_view key, bool value);

    bool HasInt(std::string_view key);
    bool HasBool(std::string_view key);

    // The file's text for the data held now.
    std::string Serialize() const;

    // Called by every write between the complete, synced temporary file and the rename that puts
    // it in place, with both paths; for tests that watch the replacement happen.
    DurableFile::ReplaceHook beforeReplace;

private:
    template <typename T>
    using Entries = std::vector<std::pair<std::string, T>>;

    // Loads on first use; false (with an error logged) when the store was never opened.
    bool EnsureLoaded(std::string_view operation);
    void Load();
    // Reads the file's text into the entries; answers the reason when it is not a preferences file.
    std::optional<std::string> Parse(const std::string& text);
    void WriteFile();

    template <typename T>
    static T* Find(Entries<T>& entries, std::string_view key);
    template <typename T>
    void Set(Entries<T>& entries, std::string_view key, T value);

    std::filesystem::path folder;
    bool open = false;
    bool loaded = false;
    // Cleared when a damaged file could not be copied aside: then it must not be overwritten.
    bool writable = true;
    Entries<int> ints;
    Entries<bool> bools;
};

}  // namespace Engine
