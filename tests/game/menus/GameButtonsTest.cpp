/*
 * Drives the restart and undo buttons inside a headless game and checks their effect on the moves
 * left, their tilt, fill, colour, scale and sounds. Most tests call the pointer handlers directly
 * and then step the game, since the animations and the hold advance only with its frames; one
 * sends real key events through a level change. The fixture starts a small level with five moves,
 * so a single move leaves 4 and a restart or an undo shows as 5.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Image.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/menus/GameButtonReplay.h"
#include "game/menus/GameButtonUndo.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/MovementManager.h"
#include "game/services/AchievementManager.h"
#include "headless/HeadlessGame.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

// Each test gets its own folder and game; the button pointers belong to that game's scene and are
// valid only while it lives.
class GameButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Testing::MakeTestFolder("zentrel-buttons");
        content.Load(GameContent::DefaultAssetDir());
        GameLevel level;
        level.characterPositions = {{-6.5f, -0.5f}, {1.5f, -0.5f}};
        level.moveCount = 5;
        game = std::make_unique<App::HeadlessGame>(content, dir, level);
        restart = Engine::Runtime::scene().FindObjectOfType<GameButtonReplay>();
        undo = Engine::Runtime::scene().FindObjectOfType<GameButtonUndo>();
        ASSERT_NE(restart, nullptr);
        ASSERT_NE(undo, nullptr);
        // Set after the game is built, so only what is reported from here on is collected. The
        // listener captures the fixture, which is why TearDown removes it first.
        AchievementManager::SetListener([this](int n) { achieved.push_back(n); });
    }
    void TearDown() override {
        AchievementManager::SetListener(nullptr);
        // The game goes before its folder, so that nothing still uses the files being deleted.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    int Moves() const { return Director::instance->movementManager->move; }
    float Angle(ComponentButton& b) const {
        return b.rectTransform->transform().localEulerAngles().z;
    }
    // Press with the pointer on the button, hold, optionally leave, release.
    void Click(ComponentButton& b, float hold, bool leaveFirst = false) {
        b.OnEnter();
        b.OnDown();
        game->StepFor(hold);
        // The order matters: leaving before the release means OnUp finds the pointer no longer on
        // the button.
        if (leaveFirst) b.OnExit();
        b.OnUp();
        if (!leaveFirst) b.OnExit();
    }
    // Counts click sounds still playing, not all that were ever started, so it has to be read soon
    // after the press in question.
    int Clicks() const {
        int playing = 0;
        for (auto& s : AudioManager::instance->audioSources)
            if (s->isPlaying() && s->clip && s->clip->name.find("button_click") != std::string::npos)
                ++playing;
        return playing;
    }

    std::filesystem::path dir;
    GameContent content;
    std::unique_ptr<App::HeadlessGame> game;
    GameButtonReplay* restart = nullptr;
    GameButtonUndo* undo = nullptr;
    std::vector<int> achieved;
};

}  // namespace

TEST_F(GameButtonsTest, RestartNeedsTheFullHold) {
    game->Move('R');
    game->Settle();
    ASSERT_EQ(Moves(), 4);
    Click(*restart, 0.6f);
    EXPECT_EQ(Moves(), 4);  // too short: nothing restarts
    EXPECT_EQ(Clicks(), 1);
    game->StepFor(0.3f);
    EXPECT_NEAR(Angle(*restart), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(restart->cleanMaterial->GetFloat("_FillAmount"), 0.0f);
    // Lets the first click sound run out; otherwise it would still be counted with the two
    // expected below.
    game->StepFor(1.0f);

    Click(*restart, 1.2f);
    EXPECT_EQ(Moves(), 5);
    EXPECT_EQ(Clicks(), 2);  // once for the restart, once for the release
    EXPECT_TRUE(restart->isRestarted);
    // A second press during the spin pops but neither fills nor restarts.
    game->Move('R');
    restart->OnEnter();
    restart->OnDown();
    EXPECT_FLOAT_EQ(restart->cleanStartTime, -10.0f);
    game->StepFor(0.6f);
    EXPECT_FALSE(restart->isRestarted);
    EXPECT_NEAR(Angle(*restart), 0.0f, 0.01f);
}

TEST_F(GameButtonsTest, ReleasingAfterThePointerLeftDoesNotRestart) {
    game->Move('U');
    game->Settle();
    // The same 1.2 s hold restarts in the test above. That the moves stay at 4 shows a full hold
    // alone is not enough: the restart waits for a release on the button.
    Click(*restart, 1.2f, true);
    EXPECT_EQ(Moves(), 4);
    game->StepFor(0.3f);
    EXPECT_NEAR(Angle(*restart), 0.0f, 0.01f);
}

TEST_F(GameButtonsTest, InSandboxEditRestartTiltsWithoutFillOrSound) {
    // The mode is static and outlives the game, so it is put back at the end; the checks between
    // are EXPECTs, which do not leave the test early.
    Director::gameMode = GameMode::SandboxEdit;
    restart->OnEnter();
    restart->OnDown();
    game->StepFor(0.3f);
    EXPECT_NEAR(Angle(*restart), -15.0f, 0.5f);
    EXPECT_FLOAT_EQ(restart->cleanMaterial->GetFloat("_FillAmount"), 0.0f);
    EXPECT_EQ(restart->holdPlayedIndex, -1);
    restart->OnUp();
    game->StepFor(0.3f);
    EXPECT_NEAR(Angle(*restart), -15.0f, 0.5f);  // the tilt stays
    Director::gameMode = GameMode::Game;
}

// R held while the last move solves the level and let go during the closing, then a tap that
// starts during the next opening and ends after it: that tap is no hold, and restarts nothing.
TEST_F(GameButtonsTest, ATapAfterAHoldEndedDuringACascadeDoesNotRestart) {
    // Destroyed explicitly first: plain assignment would build the new game while the old one
    // still held the shared runtime. The old button pointers die with it, so restart is looked up
    // again and undo must not be used here.
    game.reset();
    game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, 1);
    restart = Engine::Runtime::scene().FindObjectOfType<GameButtonReplay>();
    ASSERT_NE(restart, nullptr);
    // Steps frame by frame to stop on the first frame where the condition holds, and gives up
    // after 600 frames so that a failure cannot hang the test.
    auto stepUntil = [this](auto done) {
        for (int i = 0; i < 600 && !done(); ++i) game->StepFor(App::HeadlessGame::kFrame);
        return done();
    };
    Engine::InputSystem& in = game->input();
    // Key R is the restart key, while Move('R') below is a move to the right. A queued event takes
    // effect only when the game is next stepped.
    in.QueueEvent(Engine::InputEvent::KeyDown(Engine::Key::R));
    game->StepFor(0.2f);
    game->Move('R');  // level 1's one move
    ASSERT_TRUE(stepUntil([] { return LevelAnimation::isLevelLoading.Running(); }));
    in.QueueEvent(Engine::InputEvent::KeyUp(Engine::Key::R));
    ASSERT_TRUE(stepUntil([] { return LevelManager::levelIndex == 2; }));
    ASSERT_TRUE(LevelAnimation::isLevelLoading);  // the opening of level 2
    in.QueueEvent(Engine::InputEvent::KeyDown(Engine::Key::R));
    ASSERT_TRUE(stepUntil([] { return !LevelAnimation::isLevelLoading; }));
    in.QueueEvent(Engine::InputEvent::KeyUp(Engine::Key::R));
    // One frame delivers the queued release, the moment at which a press wrongly taken for a long
    // hold would restart the level.
    game->StepFor(App::HeadlessGame::kFrame);
    EXPECT_FALSE(restart->isRestarted);
    EXPECT_FLOAT_EQ(restart->cleanStartTime, HoldFillButton::kIdle);
    // A hold after it still restarts.
    game->Move('D');
    game->Settle();
    game->Restart();
    EXPECT_TRUE(restart->isRestarted);
}

TEST_F(GameButtonsTest, EveryUndoClickReportsItsAchievement) {
    Click(*undo, 0.05f);  // no move to undo yet: still reported
    game->Move('U');
    game->Settle();
    Click(*undo, 0.05f);
    game->StepFor(0.3f);
    EXPECT_EQ(Moves(), 5);
    // Both clicks count, although only the second had a move to take back: the moves went 5, 4 and
    // back to 5.
    EXPECT_EQ(std::count(achieved.begin(), achieved.end(), 10), 2);
    EXPECT_NEAR(Angle(*undo), 0.0f, 0.01f);
}

TEST_F(GameButtonsTest, ColoursAndPopsFollowTheState) {
    auto* image = undo->gameObject().GetComponent<Engine::Image>();
    undo->OnEnter();
    EXPECT_EQ(image->color, undo->hoverColor);
    undo->OnDown();
    game->StepFor(0.2f);
    EXPECT_NEAR(undo->rectTransform->transform().localScale().x, 0.9f, 0.001f);
    // Disabling changes the colour but keeps the hover, so enabling again returns to the hover
    // colour without a new OnEnter.
    undo->SetInteractable(false);
    EXPECT_EQ(image->color, undo->disabledColor);
    EXPECT_TRUE(undo->isHovering);
    undo->SetInteractable(true);
    EXPECT_EQ(image->color, undo->hoverColor);
    undo->OnUp();
    undo->OnExit();
    game->StepFor(0.2f);
    EXPECT_EQ(image->color, undo->normalColor);
    EXPECT_NEAR(undo->rectTransform->transform().localScale().x, 1.0f, 0.001f);
}

}  // namespace Zentrel
