/*
 * Checks what solving a level does to the saved progress, the achievements and the choice of the
 * next level. Each test writes a save into a temporary folder, starts a headless game on that
 * folder, and solves the level with one move to the right, since the fixture swaps every level for
 * the same one-move board. The results are read from static state of the game's managers, so a
 * save must be written and detached before the game is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/services/AchievementManager.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

// A level solved by one move right: a diamond ahead of each character.
GameLevel OneMoveLevel() {
    // The characters stand in columns 1 and 9 of row 4 (x + 7.5, and 7 - (y + 3.5)), and the
    // diamonds in columns 4 and 12, so each is three cells from its own and a single 'R' takes
    // both.
    GameLevel level;
    level.characterPositions = {{-6.5f, -0.5f}, {1.5f, -0.5f}};
    std::string text;
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 16; ++x) text += (row == 4 && (x == 4 || x == 12)) ? "D0," : "A0,";
        if (row != 7) text += "\n";
    }
    level.entityData = text;
    level.moveCount = 1;
    return level;
}

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Testing::MakeTestFolder("zentrel-progress");
        content.Load(GameContent::DefaultAssetDir());
        for (auto& l : content.levels) l = OneMoveLevel();
        // The level index is read at the moment of the report, which lets a test tell whether it
        // came before or after the next level opened.
        AchievementManager::SetListener([this](int n) {
            achievements.push_back({n, LevelManager::levelIndex});
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it must be gone before the fixture is.
        AchievementManager::SetListener(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Save(int current, int last, bool finished = false) {
        Engine::PreferencesStore store;
        store.Open(dir);
        SaveManager::Init(store);
        SaveManager::SetCurrentLevel(current);
        SaveManager::SetLastLevel(last);
        // False leaves the flag unwritten; it does not clear one that is already in the folder.
        if (finished) SaveManager::SetAllPuzzlesFinished(true);
        SaveManager::Detach();
    }
    bool Reported(int n) const {
        for (auto& a : achievements)
            if (a.first == n) return true;
        return false;
    }
    std::filesystem::path dir;
    GameContent content;
    std::vector<std::pair<int, int>> achievements;  // number, level being played
};

}  // namespace

TEST_F(ProgressionTest, ASolvedLevelSavesTheNextAtOnceAndOpensItAfterTheClosing) {
    // The last level starts far behind the current one, so the 13 expected at the end can only
    // come from this solve.
    Save(12, 5);
    App::HeadlessGame game(content, dir, std::nullopt);
    ASSERT_EQ(LevelManager::levelIndex, 12);
    game.Move('R');
    // The diamonds are taken during the slide: the next level is saved before any animation.
    Engine::Runtime::Get().StepUntil([] { return LevelManager::collectedDiamonds == 2; },
                                     App::HeadlessGame::kFrame, 2.0f);
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 13);
    EXPECT_TRUE(LevelAnimation::isLevelLoading);
    // Closing ends, then 0.1 s of real time, then level 13 opens.
    float closingEnded = -1, opened = -1;
    // The loading flag is already up before the closing begins, so its fall counts as the end only
    // once a closing has been seen.
    bool closingStarted = false;
    Engine::Runtime::Get().StepUntil(
        [&] {
            if (Closing::closing) closingStarted = true;
            if (closingStarted && closingEnded < 0 && !LevelAnimation::isLevelLoading)
                closingEnded = Engine::Time::realtimeSinceStartup();
            if (LevelManager::levelIndex == 13) opened = Engine::Time::realtimeSinceStartup();
            return opened >= 0;
        },
        App::HeadlessGame::kFrame, 10.0f);
    ASSERT_GE(closingEnded, 0);
    // Both times are sampled once a frame, so each can be late by up to a frame; hence the
    // tolerance of one and a half frames.
    EXPECT_NEAR(opened - closingEnded, 0.1f, 1.5f * App::HeadlessGame::kFrame);
    EXPECT_EQ(SaveManager::GetLastLevel(), 13);
}

TEST_F(ProgressionTest, Level81ReportsNineAsLevel82OpensAndLevel90WrapsToOne) {
    Save(81, 81);
    {
        App::HeadlessGame game(content, dir, std::nullopt);
        game.Move('R');
        game.Settle();
        EXPECT_EQ(LevelManager::levelIndex, 82);
        ASSERT_TRUE(Reported(9));
        for (auto& a : achievements)
            if (a.first == 9) {
                EXPECT_EQ(a.second, 81);  // reported before 82 started
            }
    }
    // Drops the first session's reports, so the check for 15 sees the second session alone.
    achievements.clear();
    Save(90, 90);
    App::HeadlessGame game(content, dir, std::nullopt);
    game.Move('R');
    game.Settle();
    EXPECT_TRUE(SaveManager::GetAllPuzzlesFinished());
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 1);
    EXPECT_EQ(LevelManager::levelIndex, 1);
    EXPECT_TRUE(Reported(15));
    EXPECT_EQ(SaveManager::GetLastLevel(), 90);  // no longer updated once every puzzle is done
}

TEST_F(ProgressionTest, SettlingWaitsForMovingCharactersAndTheRealTimePauses) {
    // Both diamonds are taken mid-slide: the closing waits for the slides to end, then for 0.1 s
    // and 0.2 s of real time.
    Save(3, 3);
    GameLevel level = OneMoveLevel();
    level.characterPositions = {{-6.5f, -0.5f}, {1.5f, -0.5f}};
    // Levels count from 1 and the vector from 0, so index 2 is the level 3 saved above.
    content.levels[2] = level;
    App::HeadlessGame game(content, dir, std::nullopt);
    game.Move('R');
    float solved = -1, closing = -1;
    Engine::Runtime::Get().StepUntil(
        [&] {
            if (solved < 0 && LevelManager::collectedDiamonds == 2)
                solved = Engine::Time::realtimeSinceStartup();
            if (closing < 0 && Closing::closing) closing = Engine::Time::realtimeSinceStartup();
            return closing >= 0;
        },
        App::HeadlessGame::kFrame, 5.0f);
    // A solve that was never seen would leave -1 here and make the difference below pass for the
    // wrong reason.
    ASSERT_GE(solved, 0);

    EXPECT_GE(closing - solved, 0.3f);
}

TEST_F(ProgressionTest, InSandboxPlayASolveChangesNoProgress) {
    Save(7, 7);
    App::HeadlessGame game(content, dir, std::nullopt);
    // The mode is static and outlives the game, so it is set back at the end for the tests that
    // follow.
    Director::gameMode = GameMode::SandboxPlay;
    game.Move('R');
    game.Settle();
    EXPECT_EQ(LevelManager::collectedDiamonds, 2);
    EXPECT_FALSE(LevelAnimation::isLevelLoading);
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 7);
    EXPECT_EQ(LevelManager::levelIndex, 7);
    Director::gameMode = GameMode::Game;
}

}  // namespace Zentrel
