/*
 * Checks that earned achievements go at once into a JSON record, that the record copes with failed
 * writes, damage and a folder in its place, and that the static manager passes reports to the
 * store that is set. Reports arrive as numbers, the catalogue turns a number into a name, and the
 * record holds names in the order earned. File and store are checked separately, because after a
 * failed write the store knows more than the file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "engine/platform/ipc/IpcTestSupport.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DurableFile.h"
#include "game/services/AchievementManager.h"
#include "game/services/LocalAchievementStore.h"
#include "game/services/SteamManager.h"
#include "game/services/UnconnectedAchievementStore.h"

namespace Zentrel {

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Number 2 is left out so that a report with no name can be tried.
AchievementCatalogue Catalogue() {
    AchievementCatalogue c;
    c.entries = {{1, "FirstSteps"}, {3, "PortalTravel"}, {15, "AllPuzzlesFinished"}};
    return c;
}

class LocalAchievementStoreTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the manager has dropped its
    // store before the folder goes.
    void TearDown() override { AchievementManager::SetStore(nullptr); }
    IpcTest::TempFolder folder{"zentrel-achievements"};
    fs::path file() const { return folder.path() / "achievements.json"; }
};

// The first store is closed at the end of its block, so the second can know the names only from
// the file. They come back in the order earned, 3 before 1, not in catalogue order.
TEST_F(LocalAchievementStoreTest, AnEarnedAchievementIsOnDiskAtOnceAndReadBackNextRun) {
    {
        LocalAchievementStore store(folder.path(), Catalogue());
        EXPECT_TRUE(store.Initialized());
        EXPECT_FALSE(store.HasAchievement("PortalTravel"));
        EXPECT_FALSE(fs::exists(file())) << "nothing earned, nothing written";
        store.Achieve(3);
        EXPECT_EQ(ReadText(file()), R"({"Unlocked":["PortalTravel"]})");
        store.Achieve(1);
        store.Achieve(3);  // a repeat
        store.Achieve(2);  // no such achievement: ignored
        EXPECT_EQ(ReadText(file()), R"({"Unlocked":["PortalTravel","FirstSteps"]})");
        EXPECT_TRUE(store.HasAchievement("FirstSteps"));
        EXPECT_FALSE(store.HasAchievement("AllPuzzlesFinished"));
    }
    LocalAchievementStore next(folder.path(), Catalogue());
    EXPECT_EQ(next.Unlocked(), (std::vector<std::string>{"PortalTravel", "FirstSteps"}));
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_FALSE(Engine::DurableFile::IsTempOf(file(), entry.path())) << entry.path();
}

TEST_F(LocalAchievementStoreTest, TheRecordIsReplacedWholeNeverRewrittenInPlace) {
    LocalAchievementStore store(folder.path(), Catalogue());
    store.Achieve(1);
    // A second name for the old file: rewriting in place (or copying over it) would change what
    // it shows; renaming a new file over the name leaves it as it was.
    const fs::path oldLink = folder.path() / "old";
    fs::create_hard_link(file(), oldLink);
    store.Achieve(15);
    EXPECT_EQ(ReadText(oldLink), R"({"Unlocked":["FirstSteps"]})");
    EXPECT_EQ(ReadText(file()), R"({"Unlocked":["FirstSteps","AllPuzzlesFinished"]})");

    // A write that cannot be finished leaves the old file complete.
    Engine::DataFolder::failWritesWith = ENOSPC;
    // With the error set, number 3 is earned in memory but does not reach the file. The setting is
    // static and must be put back to 0, or later writes would fail as well.
    store.Achieve(3);
    Engine::DataFolder::failWritesWith = 0;
    Engine::DataFolder::Release();
    EXPECT_EQ(ReadText(file()), R"({"Unlocked":["FirstSteps","AllPuzzlesFinished"]})");
    EXPECT_TRUE(store.HasAchievement("PortalTravel")) << "still earned for this run";
}

// Each damaged record is kept under the first free name, so an older copy is never replaced.
TEST_F(LocalAchievementStoreTest, ADamagedRecordIsKeptAsideAndTheRecordStartsEmpty) {
    // In turn: cut off in the middle, an array in place of an object, a number in place of a name,
    // a string in place of the list, and an empty file.
    const char* texts[] = {"{\"Unlocked\":[\"FirstSteps\",", "[]", "{\"Unlocked\":[1]}",
                           "{\"Unlocked\":\"FirstSteps\"}", ""};
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << texts[i];
        LocalAchievementStore store(folder.path(), Catalogue());
        EXPECT_TRUE(store.Unlocked().empty());
        // The first copy has no number and the later ones count from 2: i = 1 gives .corrupt.2 and
        // i = 4 gives .corrupt.5.
        const std::string suffix = i == 0 ? ".corrupt" : ".corrupt." + std::to_string(i + 1);
        EXPECT_EQ(ReadText(fs::path(file()).concat(suffix)), texts[i]);
        store.Achieve(1);
        EXPECT_EQ(ReadText(file()), R"({"Unlocked":["FirstSteps"]})");
    }
    EXPECT_EQ(ReadText(fs::path(file()).concat(".corrupt")), texts[0]);
}

// The entry x inside makes the folder non-empty and shows afterwards that nothing was cleared away
// to make room for the record.
TEST_F(LocalAchievementStoreTest, AFolderInTheRecordsPlaceIsLeftAloneAndTheRunStillRecords) {
    // A folder where the record should be: it cannot be read, copied or replaced.
    fs::create_directories(fs::path(file()) / "x");
    LocalAchievementStore store(folder.path(), Catalogue());
    store.Achieve(1);
    EXPECT_TRUE(store.HasAchievement("FirstSteps")) << "kept for this run";
    EXPECT_TRUE(fs::is_directory(fs::path(file()) / "x"));
    EXPECT_FALSE(fs::exists(fs::path(file()).concat(".corrupt")));
}

TEST_F(LocalAchievementStoreTest, TheManagerReportsToTheStoreInUse) {
    // No store: every achievement reads as earned and the store is not running.
    AchievementManager::SetStore(nullptr);
    EXPECT_TRUE(AchievementManager::HasAchievement("FirstSteps"));
    EXPECT_FALSE(SteamManager::Initialized());
    // With no store this report is dropped, not saved up: FirstSteps is absent from the record
    // checked at the end.
    AchievementManager::Achieve(1);

    // The shipped choice: the local record in the data folder.
    std::vector<int> heard;
    AchievementManager::SetListener([&](int n) { heard.push_back(n); });
    AchievementManager::OpenDefault(folder.path());
    EXPECT_TRUE(SteamManager::Initialized());
    EXPECT_FALSE(AchievementManager::HasAchievement("PortalTravel"));
    AchievementManager::Achieve(3);
    AchievementManager::Achieve(3);
    // The listener holds a reference to heard, a local of this test, so it must be removed before
    // the test ends.
    AchievementManager::SetListener(nullptr);
    EXPECT_EQ(heard, (std::vector<int>{3, 3})) << "every report is passed on, repeats too";
    EXPECT_TRUE(AchievementManager::HasAchievement("PortalTravel"));
    EXPECT_EQ(ReadText(file()), R"({"Unlocked":["PortalTravel"]})");
}

TEST(AchievementCatalogueTest, TheShippedCatalogueNamesEveryReportedNumber) {
    AchievementCatalogue c = AchievementCatalogue::Load(AchievementCatalogue::DefaultFile());
    EXPECT_EQ(c.store, "local");
    std::vector<std::string> names;
    for (int n : {1, 3, 4, 6, 7, 9, 10, 12, 13, 14, 15}) {
        EXPECT_FALSE(c.NameOf(n).empty()) << n;
        names.push_back(c.NameOf(n));
    }
    // unique only folds equal neighbours, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "names are unique";
    // Eleven numbers were looked up above, so a total of 11 leaves no room for an entry outside
    // that list.
    EXPECT_EQ(c.entries.size(), 11u);
}

}  // namespace

}  // namespace Zentrel
