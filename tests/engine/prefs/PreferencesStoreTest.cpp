/*
 * Checks a store of integers and booleans kept in one JSON file: when the file appears, its exact
 * text, what happens to a damaged or unwritable one, and how its folder is chosen. Open sets the
 * folder and clears a leftover temporary file; the first Get or Set then loads the file, or
 * creates it if there is none. Later writes replace it by renaming a finished temporary file. Many
 * tests compare the whole text, so the order of entries and the lack of spaces are part of what
 * they check.
 */
#include "engine/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using Engine::PreferencesStore;

namespace {

// Both arrays must be there even when empty, since a file with IntData alone counts as damaged.
// There is no space and no newline at the end, which makes 28 bytes.
constexpr const char* kEmpty = R"({"IntData":[],"BoolData":[]})";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder per test, so that no test sees another's file or a real home.
class PrefsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Zentrel::Testing::MakeTestFolder("zentrel-prefs");
        // Only the path is built here; there is no file until the store or a test writes one.
        file = dir / "saveData.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path file;
};

TEST_F(PrefsFolder, FirstStartWritesTheEmptyStoreOnFirstUseAndNoKeyUntilASet) {
    PreferencesStore store;
    store.Open(dir);
    EXPECT_FALSE(fs::exists(file)) << "the file is loaded, and created, by the first access";

    EXPECT_EQ(store.GetInt("MusicStatus", 2), 2);
    EXPECT_EQ(ReadText(file), kEmpty);
    EXPECT_EQ(ReadText(file).size(), 28u);

    EXPECT_FALSE(store.GetBool("AllPuzzlesFinished", false));
    // The default handed out above was not stored, so the key is still absent.
    EXPECT_FALSE(store.HasInt("MusicStatus"));
    EXPECT_EQ(ReadText(file), kEmpty) << "a read writes nothing";
}

TEST_F(PrefsFolder, EntriesStandInFirstWriteOrderAndSurviveAReopen) {
    {
        // The scope ends this store before the file is opened again, so the second store can know
        // only what reached the disk.
        PreferencesStore store;
        store.Open(dir);
        store.SetInt("CurrentLevel", 2);
        store.SetInt("LastLevel", 2);
        store.SetInt("MusicStatus", 0);
        EXPECT_EQ(ReadText(file),
                  R"({"IntData":[{"Key":"CurrentLevel","Value":2},{"Key":"LastLevel","Value":2},)"
                  R"({"Key":"MusicStatus","Value":0}],"BoolData":[]})");

        // A later write replaces in place; the same text as a boolean is another entry.
        store.SetInt("CurrentLevel", -7);
        store.SetBool("CurrentLevel", true);
        // Written after CurrentLevel although it sorts before it, so the expected text tells
        // first-write order from alphabetical order.
        store.SetBool("AllPuzzlesFinished", false);
    }
    const std::string expected =
        R"({"IntData":[{"Key":"CurrentLevel","Value":-7},{"Key":"LastLevel","Value":2},)"
        R"({"Key":"MusicStatus","Value":0}],"BoolData":[{"Key":"CurrentLevel","Value":true},)"
        R"({"Key":"AllPuzzlesFinished","Value":false}]})";
    EXPECT_EQ(ReadText(file), expected);

    PreferencesStore reopened;
    reopened.Open(dir);
    EXPECT_EQ(reopened.GetInt("CurrentLevel", 1), -7);
    // The stored 0 comes back, not the default 2: an entry counts as present even when its value
    // is zero, and the stored false below likewise beats a default of true.
    EXPECT_EQ(reopened.GetInt("MusicStatus", 2), 0);
    EXPECT_TRUE(reopened.GetBool("CurrentLevel", false));
    EXPECT_FALSE(reopened.GetBool("AllPuzzlesFinished", true));
    EXPECT_EQ(reopened.GetInt("AllPuzzlesFinished", 5), 5) << "a boolean is no integer entry";
    // Sets the value the entry already has, so the text must come out byte for byte as before,
    // with LastLevel still second.
    reopened.SetInt("LastLevel", 2);
    EXPECT_EQ(ReadText(file), expected) << "reading keeps the order";
}

TEST_F(PrefsFolder, DamagedFileIsKeptAsCorruptCopyAndReplacedByTheEmptyStore) {
    // Each text breaks at least one rule: valid JSON, an object with both arrays, entries that are
    // objects, a string key, and a value of the right type that fits a 32-bit integer. 2147483648
    // and -2147483649 lie one past either end of that range, and 1e400 is too large even for a
    // double.
    const std::vector<std::string> damaged = {
        "",
        "{\"IntData\":[],\"BoolData\":[]",
        "[]",
        R"({"IntData":[]})",
        R"({"IntData":{},"BoolData":[]})",
        R"({"IntData":[3],"BoolData":[]})",
        R"({"IntData":[{"Value":1}],"BoolData":[]})",
        R"({"IntData":[{"Key":4,"Value":1}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":"1"}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":2.5}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":3000000000}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":2147483648}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":-2147483649}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":-3000000000}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":-99999999999999999999}],"BoolData":[]})",
        R"({"IntData":[{"Key":"CurrentLevel","Value":1e400}],"BoolData":[]})",
        R"({"IntData":[{"Key":"A","Value":-1e400}],"BoolData":[]})",
        "\xff\xfe{}",
        R"({"IntData":[],"BoolData":[{"Key":"A","Value":1}]})",
    };
    // The setting is global to the log, so it is remembered here and put back after the loop.
    const bool wasDevelopment = Engine::Log::IsDevelopment();
    Engine::Log::SetDevelopment(true);
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // A copy that already exists is never overwritten; the next one would be named .corrupt.2,
        // and the check below would read the copy from the round before.
        fs::remove(fs::path(file).concat(".corrupt"));
        WriteText(file, text);

        PreferencesStore store;
        store.Open(dir);
        ::testing::internal::CaptureStderr();
        // Open has not read the file yet. The load, its error line, the copy and the fresh file
        // all come from this first access, which is why the capture starts just before it.
        EXPECT_EQ(store.GetInt("A", 1), 1);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("error: "), std::string::npos) << log;

        EXPECT_EQ(ReadText(fs::path(file).concat(".corrupt")), text);
        EXPECT_EQ(ReadText(file), kEmpty);
    }
    Engine::Log::SetDevelopment(wasDevelopment);

    // A second accident keeps the first copy as well.
    WriteText(file, "second");
    PreferencesStore store;
    store.Open(dir);
    // A set as the first access loads too, so the damaged text is put aside before the entry goes
    // into an empty store. The copy from the loop's last round still holds the .corrupt name,
    // hence .corrupt.2.
    store.SetInt("A", 3);
    EXPECT_EQ(ReadText(fs::path(file).concat(".corrupt.2")), "second");
    EXPECT_EQ(ReadText(file), R"({"IntData":[{"Key":"A","Value":3}],"BoolData":[]})");
}

TEST_F(PrefsFolder, BothEndsOfTheIntegerRangeRead) {
    // Both values are the last ones allowed; one step further out, each is refused as damage.
    WriteText(file, R"({"IntData":[{"Key":"Low","Value":-2147483648},)"
                    R"({"Key":"High","Value":2147483647}],"BoolData":[]})");
    PreferencesStore store;
    store.Open(dir);
    EXPECT_EQ(store.GetInt("Low", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("High", 0), std::numeric_limits<int>::max());
    EXPECT_FALSE(fs::exists(fs::path(file).concat(".corrupt")));
}

TEST_F(PrefsFolder, FolderInTheFilesPlaceRunsInMemoryWithOneWarningAndIsKept) {
    fs::create_directory(file);
    // With something inside, the folder would show it if the store emptied or replaced it.
    WriteText(file / "player-notes.txt", "mine");
    const bool wasDevelopment = Engine::Log::IsDevelopment();
    Engine::Log::SetDevelopment(false);
    ::testing::internal::CaptureStderr();
    {
        PreferencesStore store;
        store.Open(dir);
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
        store.SetInt("CurrentLevel", 7);
        store.SetBool("AllPuzzlesFinished", true);
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 7) << "the run goes on in memory";
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    Engine::Log::SetDevelopment(wasDevelopment);

    // The whole captured text is compared, so the four accesses above may give this one warning
    // between them and nothing else.
    EXPECT_EQ(log, "warning: Settings and progress cannot be saved: saveData.json is a folder, "
                   "not a file (\"" +
                       file.string() + "\")\n");
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(ReadText(file / "player-notes.txt"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no copy and no temporary file beside it";
}

// The new text is complete in a temporary file of its own while the old file is still whole, and
// that very file (the same inode) then takes the old one's name: nothing writes the file in place
// or copies it over.
TEST_F(PrefsFolder, AWriteReplacesTheOldFileByRenamingACompleteTemporaryFile) {
    PreferencesStore store;
    store.Open(dir);
    // This creates the file before the hook is set, so that calls counts only the replacement of 4
    // by 5.
    store.SetInt("CurrentLevel", 4);
    const std::string before = ReadText(file);

    int calls = 0;
    ino_t tempInode = 0;
    // Runs between finishing the temporary file and renaming it, the one moment when the old and
    // the new text can both be read.
    store.beforeReplace = [&](const fs::path& temp, const fs::path& target) {
        ++calls;
        EXPECT_EQ(target, file);
        EXPECT_NE(temp, file);
        EXPECT_EQ(temp.parent_path(), dir) << "a rename within one folder";
        EXPECT_EQ(ReadText(file), before) << "the old file is untouched up to the rename";
        EXPECT_EQ(ReadText(temp),
                  R"({"IntData":[{"Key":"CurrentLevel","Value":5}],"BoolData":[]})");
        struct stat info {};
        // A failure here returns from the lambda only, not from the test; tempInode then stays 0
        // and the inode comparison at the end fails as well.
        ASSERT_EQ(stat(temp.c_str(), &info), 0);
        tempInode = info.st_ino;
    };
    store.SetInt("CurrentLevel", 5);
    EXPECT_EQ(calls, 1);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_ino, tempInode) << "the temporary file itself became saveData.json";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PrefsFolder, WriteInterruptedBeforeTheRenameLeavesTheOldFileToRead) {
    const fs::path temp = fs::path(file).concat(".tmp");
    // The old file, as a player might have tidied it by hand: any layout of the same JSON reads.
    WriteText(file,
              "{ \"IntData\": [ {\"Key\": \"CurrentLevel\", \"Value\": 12} ],\n"
              "  \"BoolData\": [ {\"Key\": \"AllPuzzlesFinished\", \"Value\": true} ] }\n");
    // Cut off in the middle of a key, as a write that stopped halfway would leave it.
    WriteText(temp, R"({"IntData":[{"Key":"CurrentLev)");

    PreferencesStore store;
    store.Open(dir);
    // Open itself removes the leftover, before any access has loaded the file.
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 12);
    EXPECT_TRUE(store.GetBool("AllPuzzlesFinished", false));
    // The cut-off text was never in saveData.json, so nothing counts as damaged and no copy is
    // made.
    EXPECT_FALSE(fs::exists(fs::path(file).concat(".corrupt")));

    store.SetInt("CurrentLevel", 13);
    // The first write turns the hand-made layout back into the compact one and carries over the
    // boolean, which was not touched.
    EXPECT_EQ(ReadText(file), R"({"IntData":[{"Key":"CurrentLevel","Value":13}],)"
                              R"("BoolData":[{"Key":"AllPuzzlesFinished","Value":true}]})");
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(PrefsFolder, InterruptedFirstWriteIsAFirstStart) {
    WriteText(fs::path(file).concat(".tmp"), "{\"IntD");
    PreferencesStore store;
    store.Open(dir);
    EXPECT_EQ(store.GetInt("MusicStatus", 2), 2);
    EXPECT_EQ(ReadText(file), kEmpty);
    // The one entry is saveData.json: the leftover is gone, and a first start makes no .corrupt
    // copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PrefsFolder, AccessBeforeOpenAnswersDefaultsAndWritesNothing) {
    PreferencesStore store;
    // Without a folder chosen yet this value is dropped, not held back for Open: the default 2
    // comes back below, both before and after Open, and never the 0.
    store.SetInt("MusicStatus", 0);
    EXPECT_EQ(store.GetInt("MusicStatus", 2), 2);
    EXPECT_TRUE(store.GetBool("AllPuzzlesFinished", true));
    store.Open(dir);
    EXPECT_EQ(store.GetInt("MusicStatus", 2), 2);
}

TEST_F(PrefsFolder, EmptyFolderKeepsValuesInMemoryOnly) {
    PreferencesStore store;
    // An empty path is what ResolveFolder gives when it finds no folder. Unlike a store that was
    // never opened, this one keeps what is set, so the 0 is read back.
    store.Open({});
    store.SetInt("MusicStatus", 0);
    EXPECT_EQ(store.GetInt("MusicStatus", 2), 0);
    EXPECT_TRUE(store.FilePath().empty());
}

// Points every variable the folder choice reads at the temporary folder, and puts them back after.
class ResolveFolderTest : public PrefsFolder {
protected:
    void SetUp() override {
        PrefsFolder::SetUp();
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from an empty one, so that TearDown can put back
            // exactly what was there.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Goes by the number of saved values, so it restores only variables that SetUp got as far
        // as reading. The two lists match by index.
        for (std::size_t i = 0; i < saved.size(); ++i) Set(kNames[i], saved[i]);
        PrefsFolder::TearDown();
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // TearDown pairs these with saved by position, and a variable that ResolveFolder comes to read
    // must be added here, or the real environment would decide the result.
    static constexpr const char* kNames[] = {"ZENTREL_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
};

TEST_F(ResolveFolderTest, FlagOverEnvironmentOverPerUserFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> flag;
        std::optional<std::string> dataDir;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;  // relative to the temporary folder; empty for none
    };
    const std::string d = dir.string();
    // The order is flag, ZENTREL_DATA_DIR, XDG_DATA_HOME, HOME. Empty text counts as unset, so the
    // empty flag falls through to the environment, and the relative "rel" is passed over in favour
    // of HOME. The first two are used as they stand, while the last two have the per-user
    // subfolders added.
    const std::vector<Case> cases = {
        {"flag", d + "/flag/a", d + "/env", d + "/xdg", d + "/home", "flag/a"},
        {"environment", std::nullopt, d + "/env/b", d + "/xdg", d + "/home", "env/b"},
        {"empty flag", "", d + "/env", d + "/xdg", d + "/home", "env"},
        {"xdg", std::nullopt, "", d + "/xdg", d + "/home", "xdg/Halvek/Zentrel"},
        {"home", std::nullopt, std::nullopt, std::nullopt, d + "/home",
         "home/.local/share/Halvek/Zentrel"},
        {"empty xdg", std::nullopt, std::nullopt, "", d + "/home2",
         "home2/.local/share/Halvek/Zentrel"},
        {"relative xdg", std::nullopt, std::nullopt, "rel", d + "/home3",
         "home3/.local/share/Halvek/Zentrel"},
        {"no home", std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set("ZENTREL_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        const fs::path folder = PreferencesStore::ResolveFolder(c.flag);
        // The empty result needs its own branch, because dir / "" would name the temporary folder
        // itself.
        if (c.expected.empty()) {
            EXPECT_TRUE(folder.empty()) << folder;
            continue;
        }
        EXPECT_EQ(folder.lexically_normal(), (dir / c.expected).lexically_normal());
        // The folder has been created along with its parents. The later cases use home2 and home3
        // so that a folder made by an earlier case cannot pass for theirs.
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

}  // namespace
