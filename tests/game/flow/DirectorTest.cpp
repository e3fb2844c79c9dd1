/*
 * Starts a headless game on a temporary preferences folder and checks the level, the mode, the
 * saved progress and the log that the start leaves behind. The fixture gives each test its own
 * folder and freshly loaded content. A saved level or a change to the content has to be in place
 * before the game is constructed, because the start happens in its constructor. Most results are
 * then read from static members, not from the game object.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/CameraSizeManager.h"
#include "game/presentation/LevelNumber.h"
#include "game/services/SaveManager.h"
#include "game/state/PlayState.h"
#include "headless/HeadlessGame.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Testing::MakeTestFolder("zentrel-director");
        content.Load(GameContent::DefaultAssetDir());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Writes the level through a store of its own, so a game started later on the same folder
    // finds it. Detach comes last, while the local store still exists.
    void SaveCurrentLevel(int n) {
        Engine::PreferencesStore store;
        store.Open(dir);
        SaveManager::Init(store);
        SaveManager::SetCurrentLevel(n);
        SaveManager::Detach();
    }
    std::filesystem::path dir;
    GameContent content;
};

}  // namespace

TEST_F(DirectorTest, AFirstStartOpensLevelOneWithItsNumberAndTheGameZoom) {
    App::HeadlessGame game(content, dir, std::nullopt);
    EXPECT_EQ(LevelManager::levelIndex, 1);
    // An assertion that ends the test here, since the next line dereferences the text.
    ASSERT_TRUE(LevelNumber::text);
    EXPECT_EQ(LevelNumber::text->text, "01");
    EXPECT_FLOAT_EQ(CameraSizeManager::additiveSize, 0.0f);
    EXPECT_EQ(Director::gameMode, GameMode::Game);
}

// The screens read the mode and the level from the play state, the driver and the level manager
// write them under their own names: both must be the one value.
TEST_F(DirectorTest, TheDriversModeAndLevelAreThePlayStates) {
    SaveCurrentLevel(7);
    App::HeadlessGame game(content, dir, std::nullopt);
    EXPECT_EQ(PlayState::levelIndex, 7);
    // Equal addresses prove a single variable; equal values could also come from two copies that
    // happen to agree.
    EXPECT_EQ(&LevelManager::levelIndex, &PlayState::levelIndex);
    EXPECT_EQ(&LevelManager::collectedDiamonds, &PlayState::collectedDiamonds);
    Director::gameMode = GameMode::SandboxEdit;
    Director::instance->Init();
    EXPECT_EQ(PlayState::mode, GameMode::SandboxEdit);
    Director::gameMode = GameMode::Game;
    Director::instance->Init();
    EXPECT_EQ(PlayState::mode, GameMode::Game);
    EXPECT_EQ(PlayState::levelIndex, 7);
}

TEST_F(DirectorTest, SavedLevelNumbersOutsideTheRangeAreMended) {
    struct Case {
        int saved;
        int opens;
        bool finished;
    };
    // Level 12 opens as saved. 91 is one past the last level, 90, so it opens level 1 with every
    // puzzle counted as finished; 0 and -4 also open level 1, but finish nothing.
    for (Case c : {Case{12, 12, false}, Case{91, 1, true}, Case{0, 1, false}, Case{-4, 1, false}}) {
        // Without this, the finished flag from the 91 case could carry over into the case for 0,
        // which expects it unset.
        std::filesystem::remove_all(dir);
        content.levels[11] = content.levels[0];  // a sound level 12 for the table
        SaveCurrentLevel(c.saved);
        App::HeadlessGame game(content, dir, std::nullopt);
        EXPECT_EQ(LevelManager::levelIndex, c.opens) << c.saved;
        EXPECT_EQ(SaveManager::GetAllPuzzlesFinished(), c.finished) << c.saved;
    }
}

TEST_F(DirectorTest, ABrokenShippedLevelFallsBackToLevelOneOrStopsTheStart) {
    SaveCurrentLevel(2);
    // Levels are stored from index 0, so index 1 is the saved level 2.
    content.levels[1].reset();
    content.levelErrors[1] = "level02.json: missing field \"moveCount\"";
    {
        App::HeadlessGame game(content, dir, std::nullopt);
        EXPECT_EQ(LevelManager::levelIndex, 1);
    }
    // With level 1 gone too there is nothing to fall back to, and the constructor has to throw.
    content.levels[0].reset();
    content.levelErrors[0] = "level01.json: not valid JSON";
    try {
        App::HeadlessGame game(content, dir, std::nullopt);
        FAIL() << "no level can start";
    } catch (const LevelLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("level01.json"), std::string::npos);
    }
}

}  // namespace Zentrel

namespace Zentrel {

TEST_F(DirectorTest, GameModeStartLogsItsStepsInOrder) {
    Engine::Log::SetDevelopment(true);
    // Capturing begins before the game exists, so the output of its constructor is included.
    testing::internal::CaptureStderr();
    {
        App::HeadlessGame game(content, dir, std::nullopt);
    }
    std::string log = testing::internal::GetCapturedStderr();
    Engine::Log::SetDevelopment(false);
    // Standard error is no terminal here: the colour mark-up is left out.
    const char* order[] = {"GridSystem.ResetStaticVariables() is Ready!",
                           "Game Mode",
                           "LevelBuilder.Init() is Ready!",
                           "LevelManager.Init() is Ready!",
                           "BackgroundChanger.SetBackgroundColor() is Ready!",
                           "Finder.Init() is Ready!",
                           "GridSystem.CreateCridSystem() is Ready!",
                           "Entity.Init() is Ready!",
                           "GridSystem.CropGrids() is Ready!",
                           "MovementManager.Init() is Ready!",
                           "ReplayManager.Init() is Ready!"};
    size_t at = 0;
    for (const char* line : order) {
        // Each search begins at the previous match, so a step logged too early is not found; other
        // output may lie between the steps.
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found;
    }
    EXPECT_EQ(log.find("<color"), std::string::npos) << log;
    EXPECT_EQ(log.find("</color>"), std::string::npos) << log;
}

}  // namespace Zentrel
