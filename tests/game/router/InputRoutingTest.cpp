/*
 * Feeds raw key, touch and focus events to the input router and checks what comes out: moves,
 * simulated button clicks or calls on the current UI layer. The tests start the router first, then
 * mostly send events through Step, which queues them and runs one frame, so a press and its
 * release fall in separate frames. Reactions gather in recordings, in the order they happen. The
 * context, game mode and current layer are static state, which the fixture's SetUp sets back
 * before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RouterFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using Engine::InputEvent;
using Engine::Key;
using Engine::Vec2;

namespace Zentrel::Testing {

TEST_F(RouterTest, ADirectionMovesOncePerPressAndNotWhileTheMenuIsOpen) {
    StartRouter();
    Step(InputEvent::KeyDown(Key::RightArrow));
    // The system's auto-repeat keeps sending key-downs while the key is held.
    for (int frame = 0; frame < 90; ++frame) Step(InputEvent::KeyDown(Key::RightArrow));
    Step(InputEvent::KeyUp(Key::RightArrow));
    EXPECT_EQ(moves, std::vector<Vec2>{Vec2::Right()});

    InputManager::currentContext = InputContext::UIContext;
    Step(InputEvent::KeyDown(Key::W));
    // Released before the context changes back, so the next key-down of W is a new press and not a
    // held key.
    Step(InputEvent::KeyUp(Key::W));
    EXPECT_EQ(moves.size(), 1u);

    InputManager::currentContext = InputContext::GameContext;
    Step(InputEvent::KeyDown(Key::W));
    Step(InputEvent::KeyUp(Key::W));
    EXPECT_EQ(moves, (std::vector<Vec2>{Vec2::Right(), Vec2::Up()}));
}

TEST_F(RouterTest, SwipesMoveFromOneAndAHalfUnitsUnlessTheyStartAboveTheBoard) {
    AddCamera();
    StartRouter();
    struct Swipe {
        const char* name;
        // World units, which Pixels turns into screen positions: y = 3 becomes 512 + 3 * 128 = 896
        // and y = 3.0078125 becomes 897, so the two rows at the upper limit start one pixel apart.
        Vec2 from, to;
        std::vector<Vec2> expected;
    };
    // In order: an ignored swipe must not spoil the next one.
    const Swipe swipes[] = {
        {"1.4 units is a tap", {0, 0}, {1.4f, 0}, {}},
        {"1.5 units moves", {0, 0}, {1.5f, 0}, {Vec2::Right()}},
        {"starting just above 3.0", {0, 3.0078125f}, {0, -2}, {}},
        {"starting at 3.0", {0, 3}, {0, 1.5f}, {Vec2::Down()}},
        {"diagonal up", {-1, -1}, {1, 1}, {Vec2::Up()}},
        {"diagonal down", {1, 1}, {-1, -1}, {Vec2::Down()}},
        {"mostly left", {1, 0}, {-1, 0.5f}, {Vec2::Left()}},
    };
    for (const Swipe& s : swipes) {
        SCOPED_TRACE(s.name);
        moves.clear();
        Step(InputEvent::TouchDown(1, Pixels(s.from)));
        Step(InputEvent::TouchMove(1, Pixels(s.to)));
        Step(InputEvent::TouchUp(1, Pixels(s.to)));
        // On the exact diagonals both components are 2 units long, and the vertical one is
        // expected to win.
        EXPECT_EQ(moves, s.expected);
    }
}

TEST_F(RouterTest, TheFirstSwipeAfterAFocusChangeIsIgnored) {
    AddCamera();
    StartRouter();
    // Without a TouchMove, the release position alone has to carry the 2 units of travel.
    auto swipeRight = [this] {
        Step(InputEvent::TouchDown(1, Pixels({-1, 0})));
        Step(InputEvent::TouchUp(1, Pixels({1, 0})));
    };
    Engine::Runtime::Get().NotifyFocus(false);
    Step(InputEvent::FocusLost());
    Engine::Runtime::Get().NotifyFocus(true);
    Step(InputEvent::FocusGained());
    swipeRight();
    EXPECT_TRUE(moves.empty());
    swipeRight();
    EXPECT_EQ(moves, std::vector<Vec2>{Vec2::Right()});
}

TEST_F(RouterTest, EscapeReleasesTheMenuButtonOnceWhetherTheMenuIsOpenOrNot) {
    StartRouter();
    auto& menu = AddButton("Menu");
    // Set after Init, so the clicks arrive only if the router reads this field when the key is
    // used.
    router->menuButton = &menu;
    for (InputContext context : {InputContext::GameContext, InputContext::UIContext}) {
        SCOPED_TRACE(context == InputContext::GameContext ? "game" : "menu");
        menu.calls.clear();
        InputManager::currentContext = context;
        // Escape starts both OpenMenu and CloseMenu; only the one for the context acts.
        EXPECT_EQ(router->controls->UserInterface().OpenMenu().bindings()[0].path,
                  router->controls->UserInterface().CloseMenu().bindings()[0].path);
        Step(InputEvent::KeyDown(Key::Escape));
        EXPECT_TRUE(router->controls->UserInterface().OpenMenu().IsInProgress());
        EXPECT_TRUE(router->controls->UserInterface().CloseMenu().IsInProgress());
        Step(InputEvent::KeyUp(Key::Escape));
        // Both actions are in progress on the same key; if both acted, the list would hold these
        // four calls twice.
        EXPECT_EQ(menu.calls, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    }
}

TEST_F(RouterTest, NavigationAndConfirmationReachTheCurrentLayerOnly) {
    StartRouter();
    Step(InputEvent::KeyDown(Key::Enter));  // no layer: nothing to reach, nothing breaks
    Step(InputEvent::KeyUp(Key::Enter));

    auto& layer = Engine::Runtime::scene().CreateGameObject("Layer").AddComponent<RecordingLayer>();
    UIManager::currentLayer = &layer;
    Step(InputEvent::KeyDown(Key::DownArrow));
    Step(InputEvent::KeyUp(Key::DownArrow));
    Step(InputEvent::KeyDown(Key::P));  // the editor's Select, down
    Step(InputEvent::KeyUp(Key::P));
    Step(InputEvent::KeyDown(Key::Space));
    Step(InputEvent::KeyUp(Key::Space));
    EXPECT_EQ(layer.calls,
              (std::vector<std::string>{"select 0,-1", "select 0,-1", "submit down", "submit up"}));
}

TEST_F(RouterTest, AHeldDirectionInTheEditorRepeatsSoonerAndSoonerInRealTime) {
    StartRouter();
    Director::gameMode = GameMode::SandboxEdit;
    Engine::Time::SetTimeScale(0.5f);  // the repeat keeps to real time

    // Each repeat arms the next one: note when a new one is armed, in 1 ms frames.
    std::vector<float> armedAt;
    Engine::TweenPtr last;
    auto run = [&](float seconds) {
        const float end = Engine::Time::realtimeSinceStartup() + seconds;
        while (Engine::Time::realtimeSinceStartup() < end) {
            Engine::Runtime::Get().Step(0.001f);
            // Arming puts a new tween in holdTween, so a pointer other than the last one noted
            // marks a new repeat; a null or finished tween is not counted.
            if (router->holdTween != last && router->holdTween && router->holdTween->IsActive()) {
                last = router->holdTween;
                armedAt.push_back(Engine::Time::realtimeSinceStartup());
            }
        }
    };
    // Queued directly because the fixture's Step would run a frame of about 16.7 ms, far coarser
    // than the 2.5 ms tolerance below.
    input.QueueEvent(InputEvent::KeyDown(Key::RightArrow));
    run(0.6f);
    input.QueueEvent(InputEvent::KeyUp(Key::RightArrow));
    run(0.3f);
    // Put back before the checks, since a failing ASSERT_GE leaves the test at once.
    Engine::Time::SetTimeScale(1.0f);

    const float t0 = armedAt.at(0);
    const float expected[] = {0.0f, 0.2f, 0.2f + 0.2f * 2 / 3, 0.2f + 0.2f * (2.0f / 3 + 4.0f / 9)};
    ASSERT_GE(armedAt.size(), 6u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(armedAt[i] - t0, expected[i], 0.0025f) << i;
    // The waits shrink by a third each time: 0.2, 0.133, 0.089 s. This fifth one would be 0.2 *
    // (2/3)^4, about 0.04 s, so 0.075 s shows that the shortening stops at a floor.
    EXPECT_NEAR(armedAt[5] - armedAt[4], 0.075f, 0.0025f);
    // Released at 0.6 s: the call then pending finds the key up and arms nothing more.
    EXPECT_LT(armedAt.back() - t0, 0.6f);
    EXPECT_FALSE(router->holdTween->IsActive());
}

}  // namespace Zentrel::Testing
