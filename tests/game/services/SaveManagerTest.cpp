/*
 * Checks how SaveManager's static functions keep progress and settings in a PreferencesStore,
 * comparing both the values they answer and the exact text of saveData.json. The store is opened
 * on a folder first and then handed to Init, after which the getters and setters work through it.
 * Key names and the attached store are static state shared between tests, so the fixture attaches
 * its store before a test and detaches after it. A restart is played by opening a second store on
 * the same folder.
 */
#include "TestFolder.h"
#include "game/services/SaveManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Engine::PreferencesStore;
using Zentrel::SaveManager;

namespace {

// Binary mode keeps line endings untranslated, so the text compares byte for byte. A file that
// can't be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store on a fresh temporary folder, started the way the game starts it.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Zentrel::Testing::MakeTestFolder("zentrel-save");
        file = dir / "saveData.json";
        store.Open(dir);
        SaveManager::Init(store);
    }
    // SaveManager is static and outlives the fixture, so it lets go before the store member is
    // destroyed.
    void TearDown() override {
        SaveManager::Detach();
        fs::remove_all(dir);
    }

    fs::path dir;
    fs::path file;
    PreferencesStore store;
};

// The file is read after all the getters, so a getter that stored its default would show up as an
// entry.
TEST_F(SaveManagerTest, FirstStartAnswersDefaultsAndWritesNoKey) {
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 1);
    EXPECT_EQ(SaveManager::GetLastLevel(), 1);
    EXPECT_FALSE(SaveManager::GetAllPuzzlesFinished());
    EXPECT_EQ(SaveManager::GetMusicStatus(), 2);
    EXPECT_EQ(SaveManager::GetSoundStatus(), 2);
    EXPECT_EQ(SaveManager::GetGridLines(), 0);
    EXPECT_EQ(ReadText(file), R"({"IntData":[],"BoolData":[]})");
}

TEST_F(SaveManagerTest, SolvingLevelOneThenMusicOffSavesThreeEntriesThatARestartReads) {
    SaveManager::SetCurrentLevel(2);  // level 1 solved
    SaveManager::SetLastLevel(2);     // level 2 starts
    SaveManager::SetMusicStatus(0);
    // No save call comes before this, so each setter must reach the disk by itself. Entries stand
    // in the order they were first set.
    EXPECT_EQ(ReadText(file),
              R"({"IntData":[{"Key":"CurrentLevel","Value":2},{"Key":"LastLevel","Value":2},)"
              R"({"Key":"MusicStatus","Value":0}],"BoolData":[]})");

    PreferencesStore restarted;
    restarted.Open(dir);
    SaveManager::Init(restarted);
    EXPECT_EQ(SaveManager::GetMusicStatus(), 0);
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 2);
    EXPECT_EQ(SaveManager::GetSoundStatus(), 2);
}

TEST_F(SaveManagerTest, DemoAndTestBuildsSaveProgressUnderTheirOwnKeys) {
    struct Case {
        bool demo;
        bool test;
        const char* currentLevel;
        const char* lastLevel;
        const char* allPuzzlesFinished;
    };
    // With both switches on, Test stands in front of Demo. The finished flag takes only the Test
    // prefix, so a demo shares it with the full game.
    const std::vector<Case> cases = {
        {false, false, "CurrentLevel", "LastLevel", "AllPuzzlesFinished"},
        {true, false, "DemoCurrentLevel", "DemoLastLevel", "AllPuzzlesFinished"},
        {false, true, "TestCurrentLevel", "TestLastLevel", "TestAllPuzzlesFinished"},
        {true, true, "TestDemoCurrentLevel", "TestDemoLastLevel", "TestAllPuzzlesFinished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currentLevel));
        // Twice, as a second start in the same run would: the switch must not apply twice.
        SaveManager::Init(store, {c.demo, c.test});
        SaveManager::Init(store, {c.demo, c.test});
        EXPECT_EQ(SaveManager::currentLevel, c.currentLevel);
        EXPECT_EQ(SaveManager::lastLevel, c.lastLevel);
        EXPECT_EQ(SaveManager::allPuzzlesFinished, c.allPuzzlesFinished);
        EXPECT_EQ(SaveManager::musicStatus, "MusicStatus");
        EXPECT_EQ(SaveManager::soundStatus, "SoundStatus");
        EXPECT_EQ(SaveManager::gridLines, "GridLines");
    }

    // The full game's progress, then level 3 solved in a demo build.
    store.SetInt("CurrentLevel", 7);
    // The loop ended on the TestDemo names, so this also checks that Init can drop a prefix again.
    SaveManager::Init(store, {true, false});
    SaveManager::SetCurrentLevel(4);
    SaveManager::SetMusicStatus(1);
    EXPECT_EQ(store.GetInt("DemoCurrentLevel", 0), 4);
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 7);
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 4);
    EXPECT_EQ(store.GetInt("MusicStatus", 2), 1) << "the settings are shared";
}

TEST_F(SaveManagerTest, ValidCurrentLevelFinishesALostWrapAndReadsOtherStrayNumbersAsLevelOne) {
    struct Case {
        std::optional<int> saved;
        int opens;
        int savedAfter;
        bool finishedAfter;
    };
    // With 90 levels, a saved 91 means the last one was solved: level 1 opens, 1 is saved and the
    // finished flag is set. A saved 0 or -3 also opens level 1 but stays in the file.
    const std::vector<Case> cases = {
        {std::nullopt, 1, 1, false},
        {1, 1, 1, false},
        {45, 45, 45, false},
        {90, 90, 90, false},
        {91, 1, 1, true},
        {250, 1, 1, true},
        {0, 1, 0, false},
        {-3, 1, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or(-1000));
        // Starts each case from an empty store, or the finished flag set by 91 would still be
        // there for 0 and -3.
        fs::remove(file);
        store.Open(dir);
        if (c.saved) SaveManager::SetCurrentLevel(*c.saved);
        // GetCurrentLevel answers 1 both for a missing key and for a saved 1; only HasInt tells
        // them apart.
        EXPECT_EQ(store.HasInt(SaveManager::currentLevel), c.saved.has_value());
        const std::string before = ReadText(file);

        EXPECT_EQ(SaveManager::GetValidCurrentLevel(90), c.opens);
        EXPECT_EQ(SaveManager::GetCurrentLevel(), c.savedAfter);
        EXPECT_EQ(SaveManager::GetAllPuzzlesFinished(), c.finishedAfter);
        if (!c.finishedAfter) {
            EXPECT_EQ(ReadText(file), before) << "nothing rewritten";
        }
    }
}

// Runs without the fixture, so it detaches first whatever ran before. The dropped 5 must not be
// read back.
TEST(SaveManagerBeforeInit, AnswersDefaultsAndDropsWrites) {
    SaveManager::Detach();
    SaveManager::SetCurrentLevel(5);
    EXPECT_FALSE(SaveManager::IsReady());
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 1);
    EXPECT_EQ(SaveManager::GetMusicStatus(), 2);
    EXPECT_FALSE(SaveManager::GetAllPuzzlesFinished());
}

// The saved level out of every type's range: the game starts from a clean store and keeps the
// player's file beside it, instead of stopping at every start.
TEST_F(SaveManagerTest, ASavedNumberTooLargeForItsTypeStartsCleanAndKeepsTheFile) {
    // 1e400 is well-formed JSON but beyond the range of a double, so it is the number that fails,
    // not the syntax.
    const std::string damaged =
        R"({"IntData":[{"Key":"CurrentLevel","Value":1e400}],"BoolData":[]})";
    std::ofstream(file, std::ios::binary) << damaged;
    PreferencesStore reopened;
    reopened.Open(dir);
    SaveManager::Init(reopened);
    EXPECT_EQ(SaveManager::GetValidCurrentLevel(90), 1);
    EXPECT_EQ(ReadText(fs::path(file).concat(".corrupt")), damaged);
    EXPECT_EQ(ReadText(file), R"({"IntData":[],"BoolData":[]})");
}

}  // namespace
