#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/render/CanvasGroup.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/router/RouterFixture.h"
#include "game/sandbox/GridLines.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxButtonPage.h"
#include "game/sandbox/SandboxManager.h"
#include "game/scene/GameScene.h"

namespace Zentrel {

namespace {

// The game scene opened in the editor with its menu open, driven through the real router.
class EditorMenuTest : public Testing::RouterTest {
protected:
    void SetUp() override {
        RouterTest::SetUp();
        UIManager::isMenuMoving.Reset();
        SandboxManager::SetInteractionMode(InteractionMode::None);
        StartRouter();
        GameScene::Build(Engine::Runtime::scene(), GameContent::Shipped());
        GameScene::StartInEditor(GameLevel{});
        Step();
        Rest();
        layer = UIManager::instance->sandboxLayer.Get();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(GridLines::instance, nullptr);
    }
    void Rest() {
        Engine::Runtime::Get().StepUntil([] { return !UIManager::isMenuMoving; }, kFrame, 5.0f);
    }
    static float Scale(const ComponentButton& b) {
        return b.rectTransform->transform().localScale().x;
    }
    // Steps in frames of a millisecond until `until` seconds have passed and answers, for each
    // button, when its scale first left the value it had.
    static std::map<const ComponentButton*, float> StartTimes(
        const std::vector<ComponentButton*>& buttons, float until) {
        std::map<const ComponentButton*, float> from, started;
        for (auto* b : buttons) from[b] = Scale(*b);
        const float t0 = Engine::Time::time();
        while (Engine::Time::time() - t0 < until) {
            Engine::Runtime::Get().Step(0.001f);
            for (auto* b : buttons)
                if (!started.count(b) && std::abs(Scale(*b) - from[b]) > 1e-6f)
                    started[b] = Engine::Time::time() - t0;
        }
        return started;
    }
    static int SelectedIndex() {
        const auto& all = LayerSandbox::_allEntityButtons;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].Get() == LayerSandbox::selectedButton().Get()) return static_cast<int>(i);
        return -1;
    }
    std::vector<ComponentButton*> Page(size_t page) const {
        std::vector<ComponentButton*> out;
        for (auto& b : page == 0 ? layer->firstPageEntityButtons : layer->secondPageEntityButtons)
            out.push_back(b.Get());
        return out;
    }
    // The side column's buttons in slot order, the empty slots left out.
    std::vector<ComponentButton*> SideColumn() const {
        std::vector<ComponentButton*> out;
        for (auto& b : layer->sideButtons)
            if (b) out.push_back(b.Get());
        return out;
    }
    SandboxButtonEntity* Entry(const std::string& typeName) const {
        for (auto& b : layer->allEntityButtons)
            if (auto* e = dynamic_cast<SandboxButtonEntity*>(b.Get()); e && e->typeName == typeName)
                return e;
        return nullptr;
    }
    static float Alpha(const std::vector<Engine::Ref<Engine::SpriteRenderer>>& renderers) {
        return renderers.front()->color.a;
    }

    LayerSandbox* layer = nullptr;
};

}  // namespace

// The side column from its last button up, the entries two by two from the end of the page, then
// both arrows; closing runs the other way, arrows first. Each time to the millisecond, on the
// frames a player's machine might give.
TEST_F(EditorMenuTest, TheMenuOpensAndClosesInItsStaggeredOrder) {
    std::vector<ComponentButton*> page = Page(0);
    ASSERT_EQ(page.size(), 6u);
    std::vector<ComponentButton*> side = SideColumn();
    ASSERT_EQ(side.size(), LayerSandbox::kSideButtonCount);
    ComponentButton* clean = layer->sideButtons[LayerSandbox::kCleanButton].Get();
    ComponentButton* playPause = layer->PlayPauseButton();
    ASSERT_EQ(side.back(), playPause);
    std::vector<ComponentButton*> watched = page;
    watched.insert(watched.end(), {layer->arrows[0].Get(), layer->arrows[1].Get()});
    watched.insert(watched.end(), side.begin(), side.end());

    layer->CloseEditorMenu(nullptr);
    auto closing = StartTimes(watched, 1.0f);
    // The first tween update comes one frame after the call: every time is a frame late.
    const float f = 0.001f;
    const float closeAt[6] = {0.125f, 0.125f, 0.25f, 0.25f, 0.375f, 0.375f};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(closing[page[i]], closeAt[i] + f, 0.0015f) << i;
    EXPECT_NEAR(closing[layer->arrows[0].Get()], f, 0.0015f);
    EXPECT_NEAR(closing[layer->arrows[1].Get()], f, 0.0015f);
    // The side column from the top, a step apart, done when the background is.
    EXPECT_NEAR(
        layer->SideButtonStagger() * static_cast<float>(side.size() - 1) + LayerSandbox::buttonTime,
        0.75f, 1e-4f);
    for (size_t i = 0; i < side.size(); ++i)
        EXPECT_NEAR(closing[side[i]], layer->SideButtonStagger() * static_cast<float>(i) + f,
                    0.0015f)
            << i;
    for (auto* b : watched) EXPECT_FLOAT_EQ(Scale(*b), 0) << b->gameObject().name;
    EXPECT_FLOAT_EQ(layer->entitySelectArea->sizeDelta.y, layer->closedEntitySelectSize.y);
    // The closing's move ends with its background; nothing else moves.
    EXPECT_FALSE(UIManager::isMenuMoving);

    layer->OpenEditorMenu(nullptr);
    auto opening = StartTimes(watched, 0.745f);
    EXPECT_TRUE(UIManager::isMenuMoving);  // until the background has grown, at 0.75 s
    const float openAt[6] = {0.375f, 0.375f, 0.25f, 0.25f, 0.125f, 0.125f};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(opening[page[i]], openAt[i] + f, 0.0015f) << i;
    EXPECT_NEAR(opening[layer->arrows[0].Get()], 0.5f + f, 0.0015f);
    EXPECT_NEAR(opening[layer->arrows[1].Get()], 0.5f + f, 0.0015f);
    // The side column from the bottom.
    for (size_t i = 0; i < side.size(); ++i)
        EXPECT_NEAR(opening[side[side.size() - 1 - i]],
                    layer->SideButtonStagger() * static_cast<float>(i) + f, 0.0015f)
            << i;
    StartTimes({}, 0.007f);
    EXPECT_FALSE(UIManager::isMenuMoving);
    EXPECT_FLOAT_EQ(layer->entitySelectArea->sizeDelta.y, layer->openedEntitySelectSize.y);

    // The play/pause button given to the menu stays where it is and adds no delay.
    layer->CloseEditorMenu(playPause);
    closing = StartTimes(watched, 0.6f);
    EXPECT_FALSE(closing.count(playPause));
    EXPECT_NEAR(closing[side.front()], f, 0.0015f);
    EXPECT_NEAR(closing[clean], layer->SideButtonStagger() * LayerSandbox::kCleanButton + f,
                0.0015f);
}

// The side column stacks what it holds in slot order about its middle, a pitch apart, and an
// empty slot leaves no gap: the menu staggers only the buttons that are there.
// Closing the main menu over the editor ends the main menu's move at 1.25 s while the editor's
// own menu, begun at 0.75 s, still grows until 1.5 s: the two overlap and the later one holds.
TEST_F(EditorMenuTest, TheMainMenuClosingOverTheEditorMovesUntilTheEditorsMenuHasGrown) {
    LayerMenu* menu = UIManager::instance->menuLayer.Get();
    ASSERT_NE(menu, nullptr);
    menu->OpenMenu();
    Rest();
    ASSERT_TRUE(menu->IsOpen());
    menu->CloseMenu();
    Engine::Runtime::Get().StepFor(1.3f, kFrame);
    EXPECT_EQ(InputContextState::current, InputContext::GameContext);  // the main menu is done
    EXPECT_TRUE(UIManager::isMenuMoving);
    Engine::Runtime::Get().StepFor(0.25f, kFrame);
    EXPECT_FALSE(UIManager::isMenuMoving);
    EXPECT_FLOAT_EQ(layer->entitySelectArea->sizeDelta.y, layer->openedEntitySelectSize.y);
}

TEST_F(EditorMenuTest, TheSideColumnStacksTheButtonsItHolds) {
    auto expectStacked = [&](const std::vector<ComponentButton*>& side) {
        const float pitch = layer->sideButtonPitch;
        const float middle = static_cast<float>(side.size() - 1) / 2;
        for (size_t i = 0; i < side.size(); ++i) {
            EXPECT_FLOAT_EQ(side[i]->rectTransform->anchoredPosition.y,
                            (middle - static_cast<float>(i)) * pitch)
                << i;
            EXPECT_FLOAT_EQ(side[i]->rectTransform->anchoredPosition.x, layer->sideButtonX) << i;
        }
    };
    expectStacked(SideColumn());

    layer->sideButtons[1] = nullptr;
    layer->LayOutSideButtons();
    const std::vector<ComponentButton*> side = SideColumn();
    ASSERT_EQ(side.size(), LayerSandbox::kSideButtonCount - 1);
    expectStacked(side);
    layer->CloseEditorMenu(nullptr);
    auto closing = StartTimes(side, 0.6f);
    for (size_t i = 0; i < side.size(); ++i)
        EXPECT_NEAR(closing[side[i]], layer->SideButtonStagger() * static_cast<float>(i) + 0.001f,
                    0.0015f)
            << i;
}

TEST_F(EditorMenuTest, OpeningSelectsTheFirstEntryOfThePageOnlyWhenNoneIsSelected) {
    EXPECT_EQ(SelectedIndex(), 0);
    SandboxButtonEntity* diamond = Entry("Diamond");
    ASSERT_NE(diamond, nullptr);
    diamond->OnEnter();
    diamond->OnSelect();
    layer->CloseEditorMenu(nullptr);
    StepFor(1);
    layer->OpenEditorMenu(nullptr);
    Rest();
    EXPECT_EQ(LayerSandbox::selectedButton().Get(), diamond);
    EXPECT_TRUE(diamond->hoverObject->activeSelf());  // the selection keeps its highlight

    LayerSandbox::SetSelectedButton(nullptr);
    layer->CloseEditorMenu(nullptr);
    StepFor(1);
    layer->OpenEditorMenu(nullptr);
    Rest();
    EXPECT_EQ(SelectedIndex(), 0);
}

TEST_F(EditorMenuTest, HoveringHighlightsWithoutSelectingAndLeavingDropsItUnlessSelected) {
    SandboxButtonEntity* wall = Entry("WallDefault");
    SandboxButtonEntity* selected = LayerSandbox::SelectedEntity();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(selected, nullptr);
    wall->OnEnter();
    EXPECT_TRUE(wall->hoverObject->activeSelf());
    EXPECT_EQ(LayerSandbox::SelectedEntity(), selected);
    wall->OnExit();
    EXPECT_FALSE(wall->hoverObject->activeSelf());
    selected->OnEnter();
    selected->OnExit();
    EXPECT_TRUE(selected->hoverObject->activeSelf());
}

// A held direction steps at once, after 0.2 s, 0.2 x 2/3 s, 0.2 x 4/9 s and then every 0.075 s;
// the step onto the second page slides the panel there and turns the arrows round.
TEST_F(EditorMenuTest, AHeldDirectionRepeatsFasterAndCarriesThePanelToTheOtherPage) {
    ASSERT_EQ(SelectedIndex(), 0);
    const float t0 = Engine::Time::time();
    Step(Engine::InputEvent::KeyDown(Engine::Key::P));
    // Expected steps at 0, 0.2, 0.333, 0.422, 0.497, 0.572 s: sample between them.
    struct Sample {
        float at;
        int index;
    };
    for (const Sample& s : std::vector<Sample>{
             {0.1f, 1}, {0.27f, 2}, {0.38f, 3}, {0.46f, 4}, {0.535f, 5}, {0.61f, 6}}) {
        Engine::Runtime::Get().StepUntil([&] { return Engine::Time::time() - t0 >= s.at; }, kFrame,
                                         2.0f);
        EXPECT_EQ(SelectedIndex(), s.index) << "at " << s.at << " s";
    }
    Step(Engine::InputEvent::KeyUp(Engine::Key::P));
    StepFor(0.6f);
    EXPECT_EQ(SelectedIndex(), 6);
    EXPECT_FLOAT_EQ(layer->entityPanel->anchoredPosition.y, SandboxButtonPage::kPageHeight);
    EXPECT_TRUE(layer->arrows[0]->interactable());
    EXPECT_FALSE(layer->arrows[1]->interactable());
    // The first page has slid out of the window and takes no pointer; the second has come in.
    auto* first =
        layer->firstPageEntityButtons.front()->gameObject().GetComponent<Engine::CanvasGroup>();
    auto* second =
        layer->secondPageEntityButtons.front()->gameObject().GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(first->alpha, 0);
    EXPECT_FALSE(first->blocksRaycasts);
    EXPECT_FLOAT_EQ(second->alpha, 1);
    EXPECT_FLOAT_EQ(Scale(*layer->secondPageEntityButtons.front()), 1);
}

TEST_F(EditorMenuTest, AnArrowPressedWhileThePanelSlidesRetargetsItAndTheArrowsFollowWhereItRests) {
    auto* down = dynamic_cast<SandboxButtonPage*>(layer->arrows[1].Get());
    auto* up = dynamic_cast<SandboxButtonPage*>(layer->arrows[0].Get());
    ASSERT_TRUE(down && up);
    EXPECT_FALSE(up->interactable());
    down->OnEnter();
    down->OnUp();
    StepFor(0.2f);
    EXPECT_GT(layer->entityPanel->anchoredPosition.y, 0);
    // The arrows took their states for the second page when the slide began.
    EXPECT_TRUE(up->interactable());
    up->OnEnter();
    up->OnUp();
    EXPECT_TRUE(up->interactable());  // left alone while the panel still slides
    StepFor(0.6f);
    EXPECT_FLOAT_EQ(layer->entityPanel->anchoredPosition.y, 0);
    EXPECT_FALSE(up->interactable());
    EXPECT_TRUE(down->interactable());
}

// Ring pieces shade the inside, all others the ring.
TEST_F(EditorMenuTest, SelectingAnEntryShadesWhereItsPieceCannotGo) {
    GridLines& lines = *GridLines::instance;
    struct Case {
        const char* typeName;
        float in, out;
    };
    for (const Case& c : std::vector<Case>{{"Portal", lines.normalAlpha, 0},
                                           {"WallDefault", 0, lines.normalAlpha},
                                           {"ModeChanger", 0, lines.normalAlpha}}) {
        SandboxButtonEntity* e = Entry(c.typeName);
        ASSERT_NE(e, nullptr) << c.typeName;
        e->OnEnter();
        e->OnSelect();
        StepFor(0.25f);
        EXPECT_FLOAT_EQ(Alpha(lines.inCantPlace), c.in) << c.typeName;
        EXPECT_FLOAT_EQ(Alpha(lines.outCantPlace), c.out) << c.typeName;
    }
}

// The editor grid fades in over alphaDuration while the game grid fades out, and back for the
// play-test; the reversed marker follows the mode changer at once.
TEST_F(EditorMenuTest, TheGridsFollowTheModeAndTheMarkerTheReversedFlag) {
    GridLines& lines = *GridLines::instance;
    EXPECT_FLOAT_EQ(Alpha(lines.sandboxGridLines), 1);
    EXPECT_FLOAT_EQ(Alpha(lines.gridLines), 0);
    EXPECT_FLOAT_EQ(lines.reversedLine->color.a, 0);
    Entry("ModeChanger")->GetEntity();  // what drawing does with the mode changer selected
    EXPECT_TRUE(SandboxManager::reversed());
    EXPECT_FLOAT_EQ(lines.reversedLine->color.a, 1);

    Director::gameMode = GameMode::SandboxPlay;
    Director::instance->Init();
    EXPECT_FLOAT_EQ(lines.reversedLine->color.a, 1);  // the play-test of a reversed level too
    StepFor(lines.alphaDuration / 2);
    EXPECT_GT(Alpha(lines.gridLines), 0.1f);
    EXPECT_LT(Alpha(lines.gridLines), 0.9f);
    StepFor(lines.alphaDuration / 2 + 0.05f);
    EXPECT_FLOAT_EQ(Alpha(lines.gridLines), 1);
    EXPECT_FLOAT_EQ(Alpha(lines.sandboxGridLines), 0);
    EXPECT_FLOAT_EQ(Alpha(lines.inCantPlace), 0);
    EXPECT_FLOAT_EQ(Alpha(lines.outCantPlace), 0);
}

}  // namespace Zentrel
