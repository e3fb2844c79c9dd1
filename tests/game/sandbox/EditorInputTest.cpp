/*
 * Drives the level editor inside a fully built game scene and checks the state a player's input
 * leaves behind. Keys, loss of focus and mouse events go through the router frame by frame, while
 * some tests call a button's handlers directly to control the exact order of enter, press and
 * release. Outcomes are read from static state such as the selected entry, the interaction mode
 * and the current layer, and from the objects present in the scene. Menu movement gates input, so
 * the tests let menus come to rest before acting, or hold the movement count on purpose to have a
 * press refused.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/board/GridEntity.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/input/InputContext.h"
#include "game/menus/GameButtonMoveOperation.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/router/RouterFixture.h"
#include "game/rules/Character.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/MenuButtonSandbox.h"
#include "game/sandbox/SandboxButtonClean.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/scene/GameScene.h"

namespace Zentrel {

namespace {

// The router and the game scene opened in the editor, keys pressed as a player presses them.
class EditorInputTest : public Testing::RouterTest {
protected:
    // The movement count and the interaction mode are static and outlive a test, so both are
    // cleared before the router starts. The level holds exactly one character, which the clean
    // test counts. The last wait lets the editor's menu finish opening, since a press during the
    // move would be refused.
    void SetUp() override {
        RouterTest::SetUp();
        UIManager::isMenuMoving.Reset();
        SandboxManager::SetInteractionMode(InteractionMode::None);
        StartRouter();
        GameLevel level;
        level.characterPositions = {{-5.5f, -1.5f}};
        level.entityData = "A0";
        GameScene::Build(Engine::Runtime::scene(), GameContent::Shipped());
        GameScene::StartInEditor(level);
        Step();
        Engine::Runtime::Get().StepUntil([] { return !UIManager::isMenuMoving; }, kFrame, 5.0f);
    }
    // No selection becomes an empty string, so tests can compare names without a null check.
    static std::string Picked() {
        SandboxButtonEntity* e = LayerSandbox::SelectedEntity();
        return e ? e->typeName : "";
    }
};

}  // namespace

TEST_F(EditorInputTest, TheEditorsSelectKeysStepThroughTheEntriesAndRepeatWhileHeld) {
    ASSERT_EQ(Picked(), "Character");
    // Only the key-down is sent, so P counts as held until the key-up further down.
    Step(Engine::InputEvent::KeyDown(Engine::Key::P));
    const std::string next = Picked();
    EXPECT_NE(next, "Character");
    StepFor(0.1f);
    EXPECT_EQ(Picked(), next);  // the repeat waits 0.2 s
    // Brings the hold to about 0.25 s: past the first repeat at 0.2 s, short of the next one.
    StepFor(0.15f);
    EXPECT_NE(Picked(), next);
    Step(Engine::InputEvent::KeyUp(Engine::Key::P));
    const std::string held = Picked();
    // Longer than the 0.2 s delay, so a repeat that outlived the key-up would show here.
    StepFor(0.5f);
    EXPECT_EQ(Picked(), held);
    // Press and release arrive in the same frame and must still move the selection.
    Step(Engine::InputEvent::KeyDown(Engine::Key::O), Engine::InputEvent::KeyUp(Engine::Key::O));
    EXPECT_NE(Picked(), held);
}

TEST_F(EditorInputTest, LosingFocusLetsGoOfTheTool) {
    // Q is never released in this test, so only the lost focus can end the drawing mode.
    Step(Engine::InputEvent::KeyDown(Engine::Key::Q));  // the brush
    EXPECT_EQ(SandboxManager::interactionMode(), InteractionMode::Draw);
    Step(Engine::InputEvent::FocusLost());
    EXPECT_EQ(SandboxManager::interactionMode(), InteractionMode::None);
}

TEST_F(EditorInputTest, ACleanReleaseWithoutAnAcceptedPressCleansNothing) {
    auto* clean = Engine::Runtime::scene().FindObjectOfType<SandboxButtonClean>(true);
    ASSERT_NE(clean, nullptr);
    const RunningCount::Hold moving = UIManager::isMenuMoving.Begin();  // the press is refused
    clean->OnEnter();
    clean->OnDown();
    // The hold ends before the wait, so the menu is at rest when the button is released. What
    // keeps the character is then the refused press alone, even though more than fillTime has
    // passed.
    moving.End();
    StepFor(clean->fillTime + 0.5f);
    clean->OnUp();
    EXPECT_EQ(Engine::Runtime::scene().FindObjectsOfType<Character>().size(), 1u);
    // A full hold through the R key does clean.
    Step(Engine::InputEvent::KeyDown(Engine::Key::R));
    StepFor(clean->fillTime + 0.05f);
    Step(Engine::InputEvent::KeyUp(Engine::Key::R));
    EXPECT_TRUE(Engine::Runtime::scene().FindObjectsOfType<Character>().empty());
}

TEST_F(EditorInputTest, TheFrameShowsTheLastActionAndFadesItsIconWhenReset) {
    SelectionFrame* frame = SelectionFrame::inScene.Get();
    ASSERT_NE(frame, nullptr);
    frame->SetSelectionToRemove();
    EXPECT_EQ(frame->modeSpriteRenderer->sprite, frame->removeSprite);  // at once
    // The icon swaps in the same call, but the frame's colour takes modeChangeDuration to arrive;
    // the extra 0.05 s covers frame rounding.
    StepFor(frame->modeChangeDuration + 0.05f);
    EXPECT_EQ(frame->spriteRenderer->color, frame->removeColor);
    frame->ResetSelectionMode();
    EXPECT_EQ(frame->modeSpriteRenderer->sprite, frame->removeSprite);  // until the fade ends
    StepFor(frame->modeChangeDuration + 0.05f);
    // The old icon stays while it fades; the default sprite replaces it only once alpha has
    // reached 0.
    EXPECT_EQ(frame->modeSpriteRenderer->sprite, frame->defaultSprite);
    EXPECT_FLOAT_EQ(frame->modeSpriteRenderer->color.a, 0.0f);
    EXPECT_EQ(frame->mode(), SelectionFrame::Mode::None);
}

TEST_F(EditorInputTest, TheMenusEditorToggleLeavesTheEditorAndComesBackToAnEmptyOne) {
    LayerMenu& menu = *UIManager::instance->menuLayer;
    LayerSandbox& editor = *UIManager::instance->sandboxLayer;
    auto* toggle = Engine::Runtime::scene().FindObjectOfType<MenuButtonSandbox>(true);
    ASSERT_NE(toggle, nullptr);
    ASSERT_FALSE(menu.activeButtons.empty());
    EXPECT_EQ(menu.activeButtons.front().Get(), toggle);  // the first of the top row
    auto rest = [] {
        Engine::Runtime::Get().StepUntil([] { return !UIManager::isMenuMoving; }, kFrame, 5.0f);
    };
    // Escape opens the main menu; a click on the toggle switches and closes it again.
    auto openAndClick = [&] {
        Step(Engine::InputEvent::KeyDown(Engine::Key::Escape),
             Engine::InputEvent::KeyUp(Engine::Key::Escape));
        rest();
        // A failed ASSERT returns from this lambda only; the test body carries on after the call.
        ASSERT_TRUE(menu.IsOpen());
        toggle->OnEnter();
        EXPECT_EQ(LayerMenu::selectedButton.Get(), toggle);
        toggle->OnDown();
        toggle->OnUp();
        toggle->OnExit();
        Step();
        rest();
        Step();  // the icon changes on the frame after the menu has come to rest
        EXPECT_FALSE(menu.IsOpen());
        EXPECT_EQ(InputContextState::current, InputContext::GameContext);
    };
    // The first pass goes from the editor to the game, the second back again, so the order of the
    // two calls matters to the expectations after each.
    openAndClick();
    EXPECT_EQ(Director::gameMode, GameMode::Game);
    EXPECT_EQ(toggle->buttonIcon->sprite, "button_editor");  // in the game it offers the editor
    EXPECT_FALSE(Engine::Runtime::scene().FindObjectsOfType<Character>().empty());  // level 1
    EXPECT_FALSE(UIManager::currentLayer);
    openAndClick();
    EXPECT_EQ(Director::gameMode, GameMode::SandboxEdit);
    EXPECT_EQ(toggle->buttonIcon->sprite, "button_game");
    // The level given in SetUp had a character and entity data; neither may reappear on the way
    // back.
    EXPECT_TRUE(Engine::Runtime::scene().FindObjectsOfType<GridEntity>().empty());
    EXPECT_TRUE(Engine::Runtime::scene().FindObjectsOfType<Character>().empty());
    // The closing menu opened the editor's again, and the editor has navigation.
    EXPECT_EQ(UIManager::currentLayer.Get(), &editor);
    ComponentButton* clean = editor.sideButtons[LayerSandbox::kCleanButton].Get();
    for (int i = 0; i < 20; ++i) Step();  // the column's last grow may end a little after
    EXPECT_FLOAT_EQ(clean->rectTransform->transform().localScale().x, 1.0f);
}

// The heart buttons are scene objects: the pointer reaches them through their colliders, which
// the main menu switches off while it is open.
TEST_F(EditorInputTest, ThePointerClicksTheHeartButtonsUnlessTheMenuIsOpen) {
    HeartContainer& hearts = *HeartContainer::instance;
    // Fixes the starting count: 3, then 4 after one add, then 2 after two subtracts.
    hearts.SetMoveSprites(3);
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    ASSERT_NE(camera, nullptr);
    auto click = [&](ComponentButton& button) {
        const Engine::Vec3 p = button.transform().position();
        const Engine::Vec2 at = camera->WorldToScreenPoint({p.x, p.y});
        // The event carries both the new position and the distance from the current one, so the
        // two agree. Move, press and release each get a frame of their own.
        Step(Engine::InputEvent::MouseMove(at, at - input.mouse().position()));
        Step(Engine::InputEvent::MouseButtonDown(Engine::MouseButton::Left));
        Step(Engine::InputEvent::MouseButtonUp(Engine::MouseButton::Left));
        StepFor(0.2f);
    };
    click(*hearts.addButton);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 4);
    click(*hearts.subtractButton);
    click(*hearts.subtractButton);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 2);

    Step(Engine::InputEvent::KeyDown(Engine::Key::Escape),
         Engine::InputEvent::KeyUp(Engine::Key::Escape));
    Engine::Runtime::Get().StepUntil([] { return !UIManager::isMenuMoving; }, kFrame, 5.0f);
    ASSERT_TRUE(UIManager::instance->menuLayer->IsOpen());
    // The cast is to a reference, so a button of another type throws instead of yielding null.
    EXPECT_FALSE(
        dynamic_cast<GameButtonMoveOperation&>(*hearts.addButton).operationCollider->enabled());
    // The same click raised the count from 3 to 4 earlier; with the collider off it must stay at
    // 2.
    click(*hearts.addButton);
    EXPECT_EQ(hearts.GetActiveMoveCount(), 2);
}

}  // namespace Zentrel
