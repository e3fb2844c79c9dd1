#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/input/InputContext.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButton.h"
#include "game/menus/UIManager.h"

namespace Zentrel {

namespace {

class ComponentButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        UIManager::isMenuMoving.Reset();
        InputContextState::current = InputContext::UIContext;
    }
    void TearDown() override {
        Engine::Runtime::Get().Reset();
        UIManager::isMenuMoving.Reset();
        InputContextState::current = InputContext::GameContext;
    }
    // A main-menu button with one image, woken once its colours are set.
    MenuButton& Make() {
        Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject("Button");
        g.SetActive(false);
        auto& rect = g.AddComponent<Engine::RectTransform>();
        image = &g.AddComponent<Engine::Image>();
        auto& b = g.AddComponent<MenuButton>();
        b.rectTransform = &rect;
        b.visualObjects.emplace_back(&rect);
        b.normalColor = {1, 1, 1, 0.5f};
        g.SetActive(true);
        return b;
    }
    Engine::Image* image = nullptr;
};

}  // namespace

TEST_F(ComponentButtonTest, NeighboursStateColoursAndTheMenusHighlight) {
    MenuButton& b = Make();
    // Four directions, none with a button; the authored colour shows from the start.
    ASSERT_EQ(b.navigationButtons.size(), 4u);
    for (auto& [direction, button] : b.navigationButtons) EXPECT_EQ(button, nullptr);
    EXPECT_EQ(image->color, (Engine::Rgba{1, 1, 1, 0.5f}));

    // A second entry for one direction is refused.
    std::map<Engine::Vec2, ComponentButton*, ComponentButton::VecLess> map;
    EXPECT_FALSE(ComponentButton::ToDictionary({{{0, 1}, nullptr}, {{0, 1}, &b}}, map));

    // Entering a disabled button hovers it but neither colours nor selects it.
    b.SetInteractable(false);
    b.OnEnter();
    EXPECT_TRUE(b.isHovering);
    EXPECT_EQ(image->color, b.disabledColor);
    EXPECT_FALSE(LayerMenu::selectedButton);
    b.SetInteractable(true);
    EXPECT_EQ(image->color, b.hoverColor);
    b.OnExit();
    b.OnEnter();
    EXPECT_EQ(LayerMenu::selectedButton.Get(), &b);
    EXPECT_EQ(LayerMenu::lastSelected.Get(), &b);

    // Leaving while a menu moves: no pop, but deselected and recoloured.
    Engine::Runtime::Get().StepFor(0.3f, 1.0f / 60);  // the pops so far have ended
    b.rectTransform->transform().SetLocalScale({0.5f, 0.5f, 1});
    const RunningCount::Hold moving = UIManager::isMenuMoving.Begin();
    b.OnExit();
    Engine::Runtime::Get().StepFor(0.3f, 1.0f / 60);
    EXPECT_FLOAT_EQ(b.rectTransform->transform().localScale().x, 0.5f);
    EXPECT_FALSE(LayerMenu::selectedButton);
    EXPECT_EQ(LayerMenu::lastSelected.Get(), &b);
    EXPECT_EQ(image->color, b.normalColor);
}

}  // namespace Zentrel
