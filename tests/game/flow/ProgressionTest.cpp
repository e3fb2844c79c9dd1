#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/board/Finder.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/Character.h"
#include "game/services/AchievementManager.h"
#include "game/services/SaveManager.h"
#include "headless/HeadlessGame.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

// A level solved by one move right: a diamond ahead of each character. With the right diamond
// moved up a row, that move takes only the left one.
GameLevel OneMoveLevel(bool bothOnThePath = true) {
    GameLevel level;
    level.characterPositions = {{-6.5f, -0.5f}, {1.5f, -0.5f}};
    const int rightRow = bothOnThePath ? 4 : 3;
    std::string text;
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 16; ++x)
            text += (row == 4 && x == 4) || (row == rightRow && x == 12) ? "D0," : "A0,";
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
        AchievementManager::SetListener([this](int n) {
            achievements.push_back({n, LevelManager::levelIndex});
        });
    }
    void TearDown() override {
        AchievementManager::SetListener(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Save(int current, int last, bool finished = false) {
        Engine::PreferencesStore store;
        store.Open(dir);
        SaveManager::Init(store);
        SaveManager::SetCurrentLevel(current);
        SaveManager::SetLastLevel(last);
        if (finished) SaveManager::SetAllPuzzlesFinished(true);
        SaveManager::Detach();
    }
    std::filesystem::path dir;
    GameContent content;
    std::vector<std::pair<int, int>> achievements;  // number, level being played
};

}  // namespace

TEST_F(ProgressionTest, ASolvedLevelSavesTheNextAtOnceAndOpensItAfterTheClosing) {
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
    EXPECT_NEAR(opened - closingEnded, 0.1f, 1.5f * App::HeadlessGame::kFrame);
    EXPECT_EQ(SaveManager::GetLastLevel(), 13);
}

TEST_F(ProgressionTest, Level81ReportsNineAsLevel82OpensAndOnly90WrapsToOne) {
    struct Case {
        int solved;
        int opens;
        bool finished;
        int reports;  // the achievement reported while the solved level still plays, or 0
        int lastLevel;
    };
    const Case cases[] = {
        {81, 82, false, 9, 82},
        {89, 90, false, 0, 90},
        {90, 1, true, 15, 90},  // the last level is no longer updated once every puzzle is done
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solved);
        achievements.clear();
        Save(c.solved, c.solved);
        App::HeadlessGame game(content, dir, std::nullopt);
        game.Move('R');
        game.Settle();
        EXPECT_EQ(LevelManager::levelIndex, c.opens);
        EXPECT_EQ(SaveManager::GetCurrentLevel(), c.opens);
        EXPECT_EQ(SaveManager::GetAllPuzzlesFinished(), c.finished);
        EXPECT_EQ(SaveManager::GetLastLevel(), c.lastLevel);
        std::vector<std::pair<int, int>> want;
        if (c.reports) want.push_back({c.reports, c.solved});
        EXPECT_EQ(achievements, want);
    }
}

TEST_F(ProgressionTest, SettlingWaitsForMovingCharactersAndTheRealTimePauses) {
    // Both diamonds are taken mid-slide: the closing waits for the slides to end, then for 0.1 s
    // and 0.2 s of real time.
    Save(3, 3);
    App::HeadlessGame game(content, dir, std::nullopt);
    game.Move('R');
    float solved = -1, stopped = -1, closing = -1;
    Engine::Runtime::Get().StepUntil(
        [&] {
            const float now = Engine::Time::realtimeSinceStartup();
            if (solved < 0 && LevelManager::collectedDiamonds == 2) solved = now;
            bool moving = false;
            for (auto& c : Finder::allCharacters) moving = moving || (c && c->moving);
            if (solved >= 0 && stopped < 0 && !moving) stopped = now;
            if (closing < 0 && Closing::closing) closing = now;
            return closing >= 0;
        },
        App::HeadlessGame::kFrame, 5.0f);
    ASSERT_GE(solved, 0);
    ASSERT_GE(stopped, 0);
    EXPECT_GT(stopped - solved, 2.5f * App::HeadlessGame::kFrame) << "not taken mid-slide";
    // Both pauses, and at most a frame late.
    EXPECT_GE(closing - stopped, 0.3f - 1e-4f);
    EXPECT_LE(closing - stopped, 0.3f + 1.5f * App::HeadlessGame::kFrame);
}

// Only the second diamond of a level played in Game mode saves the next level and opens it.
TEST_F(ProgressionTest, OneDiamondOrASolveInSandboxPlayChangesNoProgress) {
    struct Case {
        const char* name;
        GameMode mode;
        bool bothDiamonds;
    };
    const Case cases[] = {
        {"one diamond in Game mode", GameMode::Game, false},
        {"a solve in Sandbox Play", GameMode::SandboxPlay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save(7, 7);
        content.levels[6] = OneMoveLevel(c.bothDiamonds);
        App::HeadlessGame game(content, dir, std::nullopt);
        Director::gameMode = c.mode;
        game.Move('R');
        // The check runs as the diamond is taken: look right after the slide.
        Engine::Runtime::Get().StepUntil([] { return LevelManager::collectedDiamonds >= 1; },
                                         App::HeadlessGame::kFrame, 2.0f);
        EXPECT_EQ(SaveManager::GetCurrentLevel(), 7);
        game.Settle();
        EXPECT_EQ(LevelManager::collectedDiamonds, c.bothDiamonds ? 2 : 1);
        EXPECT_FALSE(LevelAnimation::isLevelLoading);
        EXPECT_EQ(SaveManager::GetCurrentLevel(), 7);
        EXPECT_EQ(LevelManager::levelIndex, 7);
        Director::gameMode = GameMode::Game;
    }
}

}  // namespace Zentrel
