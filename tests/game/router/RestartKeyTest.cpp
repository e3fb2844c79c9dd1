/*
 * Plays the R key against a running level: in the game a long enough hold restarts the level, in
 * the editor the same key clicks the clean button instead. SetUp builds the level first, then the
 * router and both buttons, and HoldR sends the press and release through the input queue. The
 * tests then read the characters' positions, the move budget and each button's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RouterFixture.h"
#include "engine/render/Material.h"
#include "game/menus/GameButtonReplay.h"
#include "game/rules/RulesFixture.h"

using Engine::InputEvent;
using Engine::Key;
using Engine::Vec2;

namespace Zentrel::Testing {

namespace {

// The real game scene on an empty board, with the router and a restart button beside it (the
// scene does not make the game screen's buttons yet) and a stand-in for the editor's clean button.
class RestartKeyTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        InputManager::currentContext = InputContext::GameContext;
        Start({}, CellCentre(1, 3), CellCentre(9, 3));
        auto& scene = Engine::Runtime::scene();
        router = &scene.CreateGameObject("Input").AddComponent<InputManager>(input);
        router->Init();
        replay = &scene.CreateGameObject("Restart").AddComponent<GameButtonReplay>();
        replay->cleanMaterial = std::make_shared<Engine::Material>("RestartFill");
        router->replayButton = replay;
        clean = &scene.CreateGameObject("Clean").AddComponent<RecordingButton>();
        router->cleanButton = clean;
        Step();
    }
    // The game mode is static and outlives the fixture, so the editor test's SandboxEdit would
    // otherwise carry over.
    void TearDown() override {
        RulesTest::TearDown();
        Director::gameMode = GameMode::Game;
    }

    // The key stays down slightly longer than `seconds`, as the frames that handle the press and
    // release come on top. Hold times should therefore keep clear of the button's fill time, as
    // 0.6 and 1.2 do around 1.0.
    void HoldR(float seconds) {
        input.QueueEvent(InputEvent::KeyDown(Key::R));
        Step();
        Engine::Runtime::Get().StepFor(seconds, kFrame);
        input.QueueEvent(InputEvent::KeyUp(Key::R));
        Step();
    }

    Engine::InputSystem input;
    InputManager* router = nullptr;
    GameButtonReplay* replay = nullptr;
    RecordingButton* clean = nullptr;
};

}  // namespace

TEST_F(RestartKeyTest, RHeldPastTheFillTimeRestartsTheLevelAndLeavesTheCleanButtonAlone) {
    ASSERT_FLOAT_EQ(replay->fillTime, 1.0f);
    for (float held : {0.6f, 1.2f}) {
        SCOPED_TRACE(held);
        // The framework has already run SetUp for the first pass; the second needs a fresh level,
        // which also points router, replay and clean at new components.
        if (held != 0.6f) {
            TearDown();
            SetUp();
        }
        // One turn first, so that a restart shows: it takes the budget from 5 to 4 and both
        // characters away from their starting cells.
        input.QueueEvent(InputEvent::KeyDown(Key::RightArrow));
        Step();
        input.QueueEvent(InputEvent::KeyUp(Key::RightArrow));
        Settle();
        ASSERT_EQ(Left().Position2D(), CellCentre(6, 3));
        ASSERT_EQ(Mover().move, 4);

        HoldR(held);
        Settle();
        Engine::Runtime::Get().StepFor(0.2f, kFrame);  // the fill drains in 0.1 s
        const bool restarted = held >= replay->fillTime;
        EXPECT_EQ(Left().Position2D(), restarted ? CellCentre(1, 3) : CellCentre(6, 3));
        EXPECT_EQ(Right().Position2D(), restarted ? CellCentre(9, 3) : CellCentre(14, 3));
        EXPECT_EQ(Mover().move, restarted ? 5 : 4);
        EXPECT_FALSE(replay->isHovering);
        EXPECT_FLOAT_EQ(replay->cleanMaterial->GetFloat("_FillAmount"), 0.0f);
        EXPECT_TRUE(clean->calls.empty());
    }
}

TEST_F(RestartKeyTest, InTheEditorRDrivesTheCleanButtonAndLeavesTheRestartButtonAlone) {
    Director::gameMode = GameMode::SandboxEdit;
    HoldR(1.2f);
    Settle();
    EXPECT_EQ(clean->calls, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    // Held for 1.2 s, the restart button would have filled, so its unchanged state shows that R
    // did not reach it.
    EXPECT_FLOAT_EQ(replay->cleanStartTime, -10.0f);
    EXPECT_FALSE(replay->isPressing);
    EXPECT_FLOAT_EQ(replay->cleanMaterial->GetFloat("_FillAmount", 0.0f), 0.0f);
    EXPECT_EQ(Mover().move, 5);
}

}  // namespace Zentrel::Testing
