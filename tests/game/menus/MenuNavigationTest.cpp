#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "game/input/InputContext.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuButtonLevel.h"
#include "game/menus/UIManager.h"
#include "game/router/RouterFixture.h"

namespace Zentrel::Testing {

namespace {

// The menu's navigation over plain buttons: a top row and the two level arrows, the menu taken
// as open, the keys pressed through the router.
class MenuNavigationTest : public RouterTest {
protected:
    void SetUp() override {
        RouterTest::SetUp();
        StartRouter();
        Engine::Scene& scene = Engine::Runtime::scene();
        auto& ui = scene.CreateGameObject("UIManager").AddComponent<UIManager>();
        // Seven candidates: entries 3 to 5 never show, so the row is 0, 1, 2 and 6.
        for (int i = 0; i < 7; ++i)
            top.push_back(&AddButton<MenuButton>(("Top" + std::to_string(i)).c_str()));
        previous = &AddButton<MenuButtonLevel>("Previous");
        next = &AddButton<MenuButtonLevel>("Next");
        previous->levelButtonTarget = -1;
        previous->aroundButtons[3].button = next;
        next->aroundButtons[1].button = previous;
        previous->OnEnable();
        next->OnEnable();
        layer = &scene.CreateGameObject("LayerMenu").AddComponent<LayerMenu>();
        for (MenuButton* b : top) layer->topButtons.push_back({true, b});
        layer->levelButtons = {previous, next};
        ui.menuLayer = layer;
        Step();  // the layer starts: row, links, closed state
        // As the opening leaves it.
        InputContextState::current = InputContext::UIContext;
        UIManager::currentLayer = layer;
        UIManager::isMenuMoving.Reset();
    }
    void TearDown() override {
        UIManager::isMenuMoving.Reset();
        RouterTest::TearDown();
    }
    void Tap(Engine::Key key) {
        Step(Engine::InputEvent::KeyDown(key));
        Step(Engine::InputEvent::KeyUp(key));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    ComponentButton* Selected() const { return LayerMenu::selectedButton.Get(); }

    std::vector<MenuButton*> top;
    MenuButtonLevel* previous = nullptr;
    MenuButtonLevel* next = nullptr;
    LayerMenu* layer = nullptr;
};

}  // namespace

TEST_F(MenuNavigationTest, TheRowSkipsEntriesThreeToFiveAndIsLinkedEdgeToEdge) {
    ASSERT_EQ(layer->activeButtons.size(), 4u);
    EXPECT_EQ(layer->activeButtons[3].Get(), top[6]);
    for (int i : {3, 4, 5}) EXPECT_FALSE(top[static_cast<size_t>(i)]->gameObject().activeSelf());
    EXPECT_EQ(layer->openedMenuSize, (Engine::Vec2{484, 124}));
    EXPECT_EQ(LayerMenu::lastSelected.Get(), top[0]);
    EXPECT_EQ(top[0]->navigationButtons.at({-1, 0}), nullptr);  // the authored outer link
    EXPECT_EQ(top[1]->navigationButtons.at({-1, 0}), top[0]);
    EXPECT_EQ(top[2]->navigationButtons.at({1, 0}), top[6]);
    EXPECT_EQ(top[6]->navigationButtons.at({0, -1}), previous);
    EXPECT_EQ(next->navigationButtons.at({0, 1}), top[0]);
}

TEST_F(MenuNavigationTest, DownSkipsADisabledArrowAndUpReturnsToTheButtonItCameFrom) {
    previous->SetInteractable(false);
    next->SetInteractable(true);
    Tap(Engine::Key::RightArrow);
    Tap(Engine::Key::RightArrow);
    EXPECT_EQ(Selected(), top[2]);
    Tap(Engine::Key::DownArrow);
    EXPECT_EQ(Selected(), next);  // the first usable arrow
    EXPECT_TRUE(next->isHovering);
    EXPECT_FALSE(top[2]->isHovering);
    Tap(Engine::Key::UpArrow);
    EXPECT_EQ(Selected(), top[2]);  // not the first of the row
    // With both arrows disabled down goes nowhere.
    next->SetInteractable(false);
    Tap(Engine::Key::DownArrow);
    EXPECT_EQ(Selected(), top[2]);
}

TEST_F(MenuNavigationTest, AHeldDirectionRepeatsAfterAFifthThenTwoThirdsSoonerAndStopsAtTheEnd) {
    Step(Engine::InputEvent::KeyDown(Engine::Key::RightArrow));
    EXPECT_EQ(Selected(), top[1]);  // at once
    // Frames from the press, each 1/60 s; the repeats are due at 0.2 s and 0.2 + 0.2 x 2/3 s.
    Frames(9);
    EXPECT_EQ(Selected(), top[1]);
    Frames(4);
    EXPECT_EQ(Selected(), top[2]);
    Frames(4);
    EXPECT_EQ(Selected(), top[2]);
    Frames(5);
    EXPECT_EQ(Selected(), top[6]);
    StepFor(1.0f);
    EXPECT_EQ(Selected(), top[6]);  // the row's last button has no right neighbour
    Step(Engine::InputEvent::KeyUp(Engine::Key::RightArrow));
    Tap(Engine::Key::LeftArrow);
    EXPECT_EQ(Selected(), top[2]);
}

TEST_F(MenuNavigationTest, TheEditorsSelectAndAMovingMenuLeaveTheHighlight) {
    Tap(Engine::Key::RightArrow);
    ASSERT_EQ(Selected(), top[1]);
    Tap(Engine::Key::P);  // the editor's Select down
    Tap(Engine::Key::O);
    EXPECT_EQ(Selected(), top[1]);
    const RunningCount::Hold moving = UIManager::isMenuMoving.Begin();
    Tap(Engine::Key::RightArrow);
    EXPECT_EQ(Selected(), top[1]);
    moving.End();
    // Enter presses and releases the highlighted button.
    Step(Engine::InputEvent::KeyDown(Engine::Key::Enter));
    EXPECT_TRUE(top[1]->isPressing);
    Step(Engine::InputEvent::KeyUp(Engine::Key::Enter));
    EXPECT_FALSE(top[1]->isPressing);
}

}  // namespace Zentrel::Testing
