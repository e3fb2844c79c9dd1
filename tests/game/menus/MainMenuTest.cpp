#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "TestFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/flow/Director.h"
#include "game/flow/LevelManager.h"
#include "game/input/InputContext.h"
#include "game/menus/AreaAchievement.h"
#include "game/menus/GameButtonMenu.h"
#include "game/menus/GameButtonUndo.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButtonAchievements.h"
#include "game/menus/MenuButtonLevel.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/services/SaveManager.h"
#include "headless/HeadlessGame.h"

namespace Zentrel {

namespace {

// The shipped game without a window, its main menu driven by the keys and the pointer.
class MainMenuTest : public ::testing::Test {
protected:
    static constexpr float kFrame = App::HeadlessGame::kFrame;

    void SetUp() override {
        dir = Testing::MakeTestFolder("zentrel-menu");
        game = std::make_unique<App::HeadlessGame>(GameContent::Shipped(), dir, std::nullopt);
        menu = UIManager::instance ? UIManager::instance->menuLayer.Get() : nullptr;
        ASSERT_NE(menu, nullptr);
        previous = dynamic_cast<MenuButtonLevel*>(menu->levelButtons.at(0).Get());
        next = dynamic_cast<MenuButtonLevel*>(menu->levelButtons.at(1).Get());
        ASSERT_TRUE(previous && next);
        subscription =
            LayerMenu::OnMenuChange.Subscribe([this](bool open) { changes.push_back(open); });
    }
    void TearDown() override {
        LayerMenu::OnMenuChange.Unsubscribe(subscription);
        Director::gameMode = GameMode::Game;
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Progress as saved, then the level loaded as the arrows load it.
    void Load(int current, int last, bool finished) {
        SaveManager::SetLastLevel(last);
        SaveManager::SetAllPuzzlesFinished(finished);
        SaveManager::SetCurrentLevel(current);
        Director::instance->Init();
        game->Settle();
    }
    void OpenMenu() {
        game->Menu();
        game->Settle();
        ASSERT_TRUE(menu->IsOpen());
    }
    bool Blurred() const {
        auto* blur = Engine::Runtime::scene()
                         .FindObjectOfType<Engine::Camera>()
                         ->gameObject()
                         .GetComponent<Engine::Blur>();
        return blur && blur->enabled();
    }
    Engine::RectTransform& Panel() const { return *menu->menuButton->rectTransform; }

    std::filesystem::path dir;
    std::unique_ptr<App::HeadlessGame> game;
    LayerMenu* menu = nullptr;
    MenuButtonLevel* previous = nullptr;
    MenuButtonLevel* next = nullptr;
    std::vector<bool> changes;
    size_t subscription = 0;
};

}  // namespace

TEST_F(MainMenuTest, EscapeOpensTheMenuOverOneAndAQuarterSecondsAndClosesItAgain) {
    // The game buttons show their authored colours from the first frame.
    auto* undo = Engine::Runtime::scene().FindObjectOfType<GameButtonUndo>();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->rectTransform->gameObject().GetComponent<Engine::Image>()->color,
              GameContent::Shipped().scene.buttonNormalColor);
    EXPECT_EQ(Panel().sizeDelta, LayerMenu::buttonMenuSize);

    game->Menu();  // the release opens it; one frame of the animation has run
    EXPECT_EQ(InputContextState::current, InputContext::UIContext);
    EXPECT_TRUE(UIManager::isMenuMoving);
    EXPECT_FALSE(menu->menuButton->interactable());
    game->StepFor(0.5f - 2 * kFrame);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(Blurred());
    game->StepFor(2 * kFrame);
    EXPECT_EQ(changes, std::vector<bool>{true});  // the panel starts to unfold at 0.5 s
    EXPECT_TRUE(Blurred());
    EXPECT_EQ(Panel().pivot, (Engine::Vec2{0, 0.5f}));
    game->Menu();  // during the opening: ignored
    game->StepFor(0.75f - 4 * kFrame);
    EXPECT_TRUE(UIManager::isMenuMoving);
    game->StepFor(2 * kFrame);
    EXPECT_FALSE(UIManager::isMenuMoving);  // open at 1.25 s
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(Panel().sizeDelta, menu->openedMenuSize);
    EXPECT_NEAR(menu->menuCloser->color.a, 0.25f, 1e-4f);
    EXPECT_EQ(undo->rectTransform->transform().localScale().x, 0.0f);

    game->Menu();  // now it closes
    EXPECT_TRUE(UIManager::isMenuMoving);
    game->StepFor(0.75f - 2 * kFrame);
    EXPECT_EQ(changes.size(), 1u);
    game->StepFor(2 * kFrame);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));  // folded back at 0.75 s
    EXPECT_EQ(InputContextState::current, InputContext::UIContext);
    game->StepFor(0.5f);
    EXPECT_FALSE(UIManager::isMenuMoving);
    EXPECT_EQ(InputContextState::current, InputContext::GameContext);
    EXPECT_FALSE(UIManager::currentLayer);
    EXPECT_TRUE(menu->menuButton->interactable());
    EXPECT_FALSE(Blurred());
    EXPECT_EQ(Panel().sizeDelta, LayerMenu::buttonMenuSize);
    EXPECT_EQ(Panel().pivot, (Engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Panel().anchoredPosition, LayerMenu::menuButtonPosition);
    EXPECT_NEAR(undo->rectTransform->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(MainMenuTest, TheArrowsFollowTheCurrentLevelTheFurthestLevelAndTheFinishedFlag) {
    struct Case {
        int current, last;
        bool finished;
        bool previousOn, nextOn;
    };
    for (const Case c : {Case{1, 1, false, false, false}, Case{12, 12, false, true, false},
                         Case{11, 12, false, true, true}, Case{50, 12, true, true, true},
                         Case{90, 90, true, true, false}}) {
        Load(c.current, c.last, c.finished);
        ASSERT_EQ(LevelManager::levelIndex, c.current);
        EXPECT_EQ(previous->interactable(), c.previousOn) << c.current << "/" << c.last;
        EXPECT_EQ(next->interactable(), c.nextOn) << c.current << "/" << c.last;
    }
    // In the editor both arrows rest, and the level select stays shut when the menu opens.
    for (GameMode mode : {GameMode::SandboxEdit, GameMode::SandboxPlay}) {
        Director::gameMode = mode;
        previous->Init(50);
        next->Init(50);
        EXPECT_FALSE(previous->interactable());
        EXPECT_FALSE(next->interactable());
    }
    Director::gameMode = GameMode::SandboxEdit;
    menu->ChangeLevelSelectSize(LayerMenu::openedlevelSelectSize, 0.1f, Engine::Ease::Linear);
    game->StepFor(0.3f);
    EXPECT_EQ(menu->levelSelectArea->sizeDelta, LayerMenu::closedlevelSelectSize);
}

TEST_F(MainMenuTest, HoldingNextStepsFasterReachesLevelTenAfterAboutOnePointOneFourSeconds) {
    Load(1, 50, false);
    OpenMenu();
    next->OnEnter();
    next->OnDown();
    EXPECT_EQ(LevelManager::levelIndex, 2);  // at once, on the press
    const float pressed = Engine::Time::realtimeSinceStartup();
    float reachedTen = -1;
    while (LevelManager::levelIndex < 50 && Engine::Time::realtimeSinceStartup() - pressed < 10) {
        game->StepFor(kFrame);
        if (reachedTen < 0 && LevelManager::levelIndex == 10)
            reachedTen = Engine::Time::realtimeSinceStartup() - pressed;
    }
    // 0.2 s, then a tenth less each time down to 0.1 s: 1.14 s, and at most a frame late per step.
    EXPECT_GT(reachedTen, 1.12f);
    EXPECT_LT(reachedTen, 1.14f + 8 * kFrame);
    game->StepFor(1.0f);
    EXPECT_EQ(LevelManager::levelIndex, 50);  // the furthest level reached stops it
    EXPECT_FALSE(next->interactable());
    next->OnUp();
    next->OnExit();

    // One press released at once steps exactly one level.
    previous->OnEnter();
    previous->OnDown();
    previous->OnUp();
    game->StepFor(1.0f);
    EXPECT_EQ(LevelManager::levelIndex, 49);
    EXPECT_EQ(SaveManager::GetCurrentLevel(), 49);
}

TEST_F(MainMenuTest, ThePointerClicksOnlyButtonsThatAreShown) {
    Load(3, 5, false);
    std::string warning;
    EXPECT_FALSE(game->Click("next", 0, &warning));  // the level select is closed
    EXPECT_NE(warning.find("next"), std::string::npos);
    EXPECT_EQ(LevelManager::levelIndex, 3);
    ASSERT_TRUE(game->Click("menu", 0, &warning)) << warning;
    game->Settle();
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_FALSE(game->Click("undo", 0, &warning));  // hidden behind the open menu
    ASSERT_TRUE(game->Click("next", 0, &warning)) << warning;
    game->Settle();
    EXPECT_EQ(LevelManager::levelIndex, 4);
    // The pointer hovering the arrow made it the menu's highlight; Enter presses it.
    EXPECT_EQ(LayerMenu::selectedButton.Get(), next);
    game->Submit();
    game->Settle();
    EXPECT_EQ(LevelManager::levelIndex, 5);
}

// The keyboard lights the button highlighted last; the pointer takes the highlight away, except
// from the button it rests on, which still takes its click.
TEST_F(MainMenuTest, AKeyLightsTheLastHighlightAndThePointerTakesItAwayButNotFromUnderItself) {
    Load(3, 5, false);
    OpenMenu();  // Escape is a key
    ComponentButton* toggle = menu->activeButtons.at(0).Get();
    EXPECT_EQ(LayerMenu::selectedButton.Get(), toggle);
    std::string warning;
    ASSERT_TRUE(game->Click("next", 0, &warning)) << warning;
    game->Settle();
    EXPECT_EQ(LevelManager::levelIndex, 4);
    EXPECT_FALSE(toggle->isHovering);
    EXPECT_EQ(LayerMenu::selectedButton.Get(), next);
    // Keys move the highlight away and back while the pointer rests on the next arrow.
    game->Move('L');
    game->Settle();
    EXPECT_EQ(LayerMenu::selectedButton.Get(), previous);
    game->Move('R');
    game->Settle();
    EXPECT_EQ(LayerMenu::selectedButton.Get(), next);
    ASSERT_TRUE(game->Click("next", 0, &warning)) << warning;
    game->Settle();
    EXPECT_EQ(LevelManager::levelIndex, 5);
}

// The achievements panel is reached from the shown top row, by keys and by the pointer.
TEST_F(MainMenuTest, TheAchievementsButtonStandsInTheRowAndOpensItsPanel) {
    OpenMenu();
    ComponentButton* button = nullptr;
    for (auto& b : menu->activeButtons)
        if (dynamic_cast<MenuButtonAchievements*>(b.Get())) button = b.Get();
    ASSERT_NE(button, nullptr) << "the row shows the achievements button";
    for (int i = 0; i < 12 && LayerMenu::selectedButton.Get() != button; ++i) {
        game->Move('R');
        game->Settle();
    }
    ASSERT_EQ(LayerMenu::selectedButton.Get(), button);
    game->Submit();
    game->Settle();
    EXPECT_TRUE(AreaAchievement::menuOpened);
    std::string warning;
    ASSERT_TRUE(game->Click("achievements", 0, &warning)) << warning;
    game->Settle();
    EXPECT_FALSE(AreaAchievement::menuOpened);
}

// The open panel reaches across the top of the screen: the heart row folds away under it and
// comes back when it closes.
TEST_F(MainMenuTest, TheHeartsFoldAwayUnderTheOpenMenu) {
    Load(5, 5, false);
    Engine::Transform& hearts = HeartContainer::instance->transform();
    EXPECT_EQ(hearts.localScale().y, 1);
    OpenMenu();
    EXPECT_EQ(hearts.localScale().y, 0);
    EXPECT_EQ(hearts.localScale().x, 1) << "their width stays, for the top bar's fit";
    game->Menu();
    game->Settle();
    ASSERT_FALSE(menu->IsOpen());
    EXPECT_EQ(hearts.localScale().y, 1);
}

}  // namespace Zentrel
