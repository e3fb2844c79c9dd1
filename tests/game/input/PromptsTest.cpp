/*
 * Tests the pictures that tell the player which control does what, at three levels. The first
 * tests resolve a picture's name into a sprite and a key label against the current bindings and
 * keyboard layout, and do so for every shipped record. The next hand records straight to an
 * InputDeviceInterface with prompts built by the fixture and look at sprites, alpha values and the
 * pointer. The last run the shipped scene, send device events and read what is on screen. The
 * scene, the application and the game's managers are global, so the fixtures reset them before
 * building anything, and a frame has to pass before the effect of an event can be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIText.h"
#include "game/flow/GameContent.h"
#include "game/input/AreaEntity.h"
#include "game/input/InputDeviceInterface.h"
#include "game/input/InputMaster.h"
#include "game/input/InputPromptImage.h"
#include "game/input/InputPromptPicture.h"
#include "game/input/InputPromptSettings.h"
#include "game/input/InputPromptSprite.h"
#include "game/presentation/HeartContainer.h"
#include "game/router/InputPromptLayout.h"
#include "game/router/RouterFixture.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/scene/GameScene.h"

using Engine::GamepadButton;
using Engine::InputEvent;
using Engine::Key;

namespace Zentrel::Testing {

namespace {

// Two pads the game tells apart: in the scene tests the first brings up the prompt_pad sprites,
// the second the prompt_ps ones.
const Engine::GamepadInfo kGenericPad{"Generic USB Gamepad", 0x0079, 0x0006, false};
const Engine::GamepadInfo kDualSense{"DualSense Wireless Controller", 0x054C, 0x0CE6, true};

// Labels for two keys that are named rather than typed. The letters in the tests have no entry
// here and take their label from the character of the key.
InputPromptPicture::KeyCaps Caps() {
    InputPromptPicture::KeyCaps caps;
    caps.labels = {{"escape", "Esc"}, {"upArrow", "↑"}};
    return caps;
}

// The key of an action's keyboard binding replaced, as the rebinding page does it.
void Rebind(Engine::InputAction& action, const std::string& path) {
    const int index = action.GetBindingIndex("Keyboard");
    // A fatal assertion leaves only this helper, not the test that called it: the test goes on
    // with the old binding and fails at its own check.
    ASSERT_GE(index, 0);
    ASSERT_TRUE(action.ApplyBindingOverride(index, path));
}

}  // namespace

// Covers both ways a label can change: the action gets another binding, or the keyboard gets
// another layout while the binding stays.
TEST(InputPromptPictureTest, AKeyCapShowsTheKeyItsActionIsBoundToNow) {
    Engine::InputSystem system;
    InputMaster controls(system, InputMaster::DefaultAssetPath());
    const InputPromptPicture::KeyCaps caps = Caps();
    // Looks everything up afresh in the live asset and keyboard on each call, so the same
    // reference can give another key after a rebinding.
    auto resolve = [&](const std::string& picture) {
        return InputPromptPicture::Resolve(picture, caps, &controls.asset(), &system.keyboard());
    };
    struct Case {
        const char* picture;
        InputPromptPicture shown;
    };
    // A reference reads "key:" then map, action and, for a composite, the part. Whatever cannot be
    // shown, be it an unknown action, one without a key or an empty name, resolves to an empty
    // sprite and an empty label.
    const Case cases[] = {
        {"prompt_pad_north", {"prompt_pad_north", ""}},  // a sprite is shown as it is
        {"key:Gameplay/Replay", {"prompt_key", "R"}},    // bound by the character it types
        {"key:UserInterface/OpenMenu", {"prompt_key_wide", "Esc"}},  // a named key, a wide cap
        {"key:Gameplay/MoveUp/up", {"prompt_key", "W"}},  // a composite's part, by position
        {"key:Sandbox/Select/down", {"prompt_key", "P"}},
        {"key:Gameplay/Interact", {}},  // the mouse's and the finger's only: no key to show
        {"key:Gameplay/Nothing", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve(c.picture), c.shown) << c.picture;

    // A binding made anew shows its new key; a key bound by position follows the layout.
    Rebind(controls.Gameplay().Replay(), "<Keyboard>/#(t)");
    // The binding names a lower-case t, but the cap shows the capital.
    EXPECT_EQ(resolve("key:Gameplay/Replay"), (InputPromptPicture{"prompt_key", "T"}));
    Rebind(controls.Gameplay().Replay(), "<Keyboard>/upArrow");
    // The arrow takes its label from the caps' table, like Esc, yet sits on the narrow key.
    EXPECT_EQ(resolve("key:Gameplay/Replay"), (InputPromptPicture{"prompt_key", "↑"}));
    // W and Z trade characters. MoveUp is bound to the position of W, so its cap now reads Z
    // although the binding is untouched.
    system.SetKeyboardLayout({{Key::W, U'z'}, {Key::Z, U'w'}});
    EXPECT_EQ(resolve("key:Gameplay/MoveUp/up"), (InputPromptPicture{"prompt_key", "Z"}));
    // The capital is made for letters outside ASCII too: ä gives Ä.
    system.SetKeyboardLayout({{Key::W, U'ä'}});
    EXPECT_EQ(resolve("key:Gameplay/MoveUp/up"), (InputPromptPicture{"prompt_key", "Ä"}));
}

// Every picture a shipped record names is drawn: a sprite of the art set, or a key cap of an
// action the keyboard reaches. A typing slip in a record would leave a blank beside a button.
TEST(InputPromptPictureTest, EveryShippedRecordNamesPicturesThatExist) {
    const std::filesystem::path assets = GameContent::Shipped().assetDir;
    std::ifstream art(assets / "art" / "sprites.json");
    const nlohmann::json sprites = nlohmann::json::parse(art)["sprites"];
    Engine::InputSystem system;
    InputMaster controls(system, InputMaster::DefaultAssetPath());
    const auto records = InputDeviceSettings::LoadAll(InputDeviceSettings::DefaultDirectory());
    // Each device needs a record of its own; one that is missing would otherwise go unnoticed, as
    // the loop sees only what was loaded.
    ASSERT_EQ(records.size(), std::size(kAllInputDevices));
    for (const auto& [device, r] : records) {
        // Pointers spare copying the strings. The list is kept by hand, so a prompt added to the
        // records is checked only once it is added here.
        for (const std::string* picture :
             {&r.menuPrompt, &r.replayPrompt, &r.undoPrompt, &r.redoPrompt, &r.hintPrompt,
              &r.subtractHeartPrompt, &r.addHeartPrompt, &r.brushPrompt, &r.eraserPrompt,
              &r.cleanPrompt, &r.playPausePrompt, &r.selectUpPrompt, &r.selectDownPrompt}) {
            // An empty name is a valid entry and means that the device shows no prompt for this
            // button.
            if (picture->empty()) continue;
            const InputPromptPicture shown =
                InputPromptPicture::Resolve(*picture, InputPromptSettings::Shipped(assets).keyCaps,
                                            &controls.asset(), &system.keyboard());
            // A reference that resolves to nothing gives an empty sprite name, which is reported
            // here together with the device and the picture.
            EXPECT_TRUE(sprites.contains(shown.sprite))
                << InputDeviceName(device) << ": " << *picture;
            // Checks both directions: a key reference must end up with a label, and a plain sprite
            // must not have one.
            EXPECT_EQ(InputPromptPicture::IsKeyReference(*picture), !shown.label.empty())
                << InputDeviceName(device) << ": " << *picture;
        }
    }
    // Touch shows nothing; the keyboard a key for every button.
    EXPECT_TRUE(records.at(InputDevice::Touch).undoPrompt.empty());
    EXPECT_FALSE(records.at(InputDevice::Keyboard).selectDownPrompt.empty());
}

// The device interface over prompts of its own: two on the canvas, the heart row's in the world,
// and the editor's frame.
class DeviceInterfaceTest : public ::testing::Test {
protected:
    // The reset comes first, so that the objects go into a fresh scene. Only the menu and undo
    // prompts are assigned; the interface's other prompts stay unset, and ChangeSettings has to
    // cope with that.
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        Engine::Application::Reset();
        Engine::Scene& scene = Engine::Runtime::scene();
        prompts = &scene.CreateGameObject("UI").AddComponent<InputDeviceInterface>();
        prompts->menuPrompt = &AddImagePrompt("Menu");
        prompts->undoPrompt = &AddImagePrompt("Undo");
        frame = &scene.CreateGameObject("Frame").AddComponent<Engine::SpriteRenderer>();
        frame->color = {1, 1, 1, 1};
        // The pad's record names a picture for minus but none for plus, which the heart prompt
        // tests rely on.
        pad.menuPrompt = "prompt_pad_start";
        pad.undoPrompt = "prompt_pad_east";
        pad.subtractHeartPrompt = "prompt_pad_lb";
        pad.selectionFrame = true;
        pad.cursor = false;
        // This record gets no picture at all, so it must hide every prompt.
        touch.selectionFrame = false;
        touch.cursor = false;
        mouse.undoPrompt = "prompt_mouse_right";
        mouse.cursor = true;
    }
    // Destroys the scene's objects, so that none of them reaches the next test. The fixture's
    // pointers are dead after this.
    void TearDown() override { Engine::Runtime::Get().Reset(); }

    // Builds a canvas prompt with its label as a child object. The label is assigned by hand,
    // while the image component goes on the object before the prompt.
    InputPromptImage& AddImagePrompt(const char* name) {
        Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject(name);
        g.AddComponent<Engine::RectTransform>();
        g.AddComponent<Engine::Image>().color = {1, 1, 1, 1};
        auto& prompt = g.AddComponent<InputPromptImage>();
        Engine::GameObject& label =
            Engine::Runtime::scene().CreateGameObject("Label", &g.transform());
        label.AddComponent<Engine::RectTransform>();
        prompt.label = &label.AddComponent<Engine::UIText>();
        // Starts as opaque as the image, which the fading test needs when it compares the two
        // alpha values.
        prompt.label->color = {0, 0, 0, 1};
        return prompt;
    }
    // The counterpart for the world: a sprite renderer instead of an image, and no label.
    InputPromptSprite& AddHeartPrompt(const char* name) {
        Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject(name);
        g.AddComponent<Engine::SpriteRenderer>().color = {1, 1, 1, 1};
        return g.AddComponent<InputPromptSprite>();
    }
    void Step() { Engine::Runtime::Get().Step(1.0f / 60.0f); }

    // The scene owns the objects behind these two pointers; the fixture only looks at them.
    InputDeviceInterface* prompts = nullptr;
    Engine::SpriteRenderer* frame = nullptr;
    InputDeviceSettings pad, touch, mouse;
};

// Goes through three records in a row, so each has to undo what the one before left behind:
// pictures, the frame's alpha and the pointer.
TEST_F(DeviceInterfaceTest, ARecordShowsItsPicturesAndHidesTheRestWithTheFrameAndThePointer) {
    InputPromptSprite& minus = AddHeartPrompt("Minus");
    // The missing plus prompt is passed as null, so each following change of the record must pass
    // over it.
    prompts->SetHeartOperations(&minus, nullptr);  // a container without a plus prompt
    Step();

    prompts->ChangeSettings(pad, frame);
    EXPECT_TRUE(prompts->menuPrompt->gameObject().activeSelf());
    EXPECT_EQ(prompts->menuPrompt->image->sprite, "prompt_pad_start");
    EXPECT_EQ(prompts->undoPrompt->image->sprite, "prompt_pad_east");
    EXPECT_TRUE(minus.gameObject().activeSelf());
    EXPECT_EQ(minus.spriteRenderer->sprite, "prompt_pad_lb");
    // The frame is shown and hidden through its alpha alone: 1 for the pad's record, 0 for touch.
    EXPECT_FLOAT_EQ(frame->color.a, 1.0f);
    EXPECT_FALSE(Engine::Application::cursorVisible());

    // Touch has no pictures: every prompt goes, and the frame with it.
    prompts->ChangeSettings(touch, frame);
    // Canvas and world prompts have different types, so they are cast to their common base to
    // share the checks.
    for (InputPrompt* p : {static_cast<InputPrompt*>(prompts->menuPrompt.Get()),
                           static_cast<InputPrompt*>(prompts->undoPrompt.Get()),
                           static_cast<InputPrompt*>(&minus)}) {
        EXPECT_FALSE(p->gameObject().activeSelf()) << p->gameObject().name;
        // The picture is cleared along with the object, so a hidden prompt does not go on
        // reporting its old sprite.
        EXPECT_TRUE(p->shown().empty());
    }
    EXPECT_FLOAT_EQ(frame->color.a, 0.0f);
    EXPECT_FALSE(Engine::Application::cursorVisible());

    // The mouse: the pointer comes back, with the one prompt the record has.
    prompts->ChangeSettings(mouse, nullptr);
    // The last call passed a null frame, which is allowed, and the pointer still follows the
    // record.
    EXPECT_TRUE(Engine::Application::cursorVisible());
    EXPECT_FALSE(prompts->menuPrompt->gameObject().activeSelf());
    EXPECT_TRUE(prompts->undoPrompt->gameObject().activeSelf());
    // The undo prompt was inactive under touch, so this shows that a record can bring a prompt
    // back as well as hide it.
    EXPECT_EQ(prompts->undoPrompt->image->sprite, "prompt_mouse_right");
}

// A new level brings new heart prompts while the device stays the same, so no ChangeSettings call
// can be counted on to fill them.
TEST_F(DeviceInterfaceTest, TheHeartPromptsOfANewLevelShowTheDeviceAtOnceAndAloneFollowTheNext) {
    InputPromptSprite& oldMinus = AddHeartPrompt("OldMinus");
    InputPromptSprite& oldPlus = AddHeartPrompt("OldPlus");
    prompts->SetHeartOperations(&oldMinus, &oldPlus);
    prompts->ChangeSettings(pad, frame);

    InputPromptSprite& minus = AddHeartPrompt("Minus");
    InputPromptSprite& plus = AddHeartPrompt("Plus");
    prompts->SetHeartOperations(&minus, &plus);
    // Filled by SetHeartOperations itself: the interface still knows the pad's record from the
    // call before the new prompts existed.
    EXPECT_EQ(minus.spriteRenderer->sprite, "prompt_pad_lb");
    EXPECT_FALSE(plus.gameObject().activeSelf());  // the record has no picture for it

    // Only the pair set last is told about the new device. The old minus prompt keeps its sprite
    // and stays active.
    prompts->ChangeSettings(touch, frame);
    EXPECT_FALSE(minus.gameObject().activeSelf());
    EXPECT_TRUE(oldMinus.gameObject().activeSelf());  // left as it was
    EXPECT_EQ(oldMinus.spriteRenderer->sprite, "prompt_pad_lb");
}

// Fading works on alpha and leaves the object active, unlike a record without a picture, which
// deactivates it. A prompt can therefore be active and still not be on screen.
TEST_F(DeviceInterfaceTest, AFadedOutPromptStaysActiveAndFadesBackWithItsLabel) {
    prompts->ChangeSettings(pad, frame);
    InputPromptImage& menu = *prompts->menuPrompt;
    Step();
    ASSERT_TRUE(menu.IsOnScreen());

    menu.ChangePromptVisibility(false);
    // The fade takes longer than 0.05 s but is over by 0.15 s, so this looks at it halfway and the
    // step after it looks at the end.
    Engine::Runtime::Get().StepFor(0.05f, 1.0f / 60.0f);
    EXPECT_GT(menu.image->color.a, 0.0f);  // on its way
    EXPECT_LT(menu.image->color.a, 1.0f);
    // The label has to follow the image at every moment, or the letter would stand there without
    // its key.
    EXPECT_FLOAT_EQ(menu.label->color.a, menu.image->color.a);
    Engine::Runtime::Get().StepFor(0.1f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(menu.image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(menu.label->color.a, 0.0f);
    EXPECT_TRUE(menu.gameObject().activeSelf());
    EXPECT_FALSE(menu.IsOnScreen());

    // Hidden and shown again before the fade ends: the later wish wins.
    menu.ChangePromptVisibility(true);
    // One frame leaves the prompt partly faded in, and the two opposite wishes then arrive with no
    // frame between them.
    Step();
    menu.ChangePromptVisibility(false);
    menu.ChangePromptVisibility(true);
    Engine::Runtime::Get().StepFor(0.15f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(menu.image->color.a, 1.0f);
    EXPECT_TRUE(menu.IsOnScreen());
}

// The panel's prompts are made after the device was chosen. They have to take its pictures at
// once, yet stay invisible until their area is shown.
TEST_F(DeviceInterfaceTest, ThePanelsPromptsJoinTheDeviceInForceAndWaitHiddenForThePanel) {
    prompts->ChangeSettings(pad, frame);
    pad.selectUpPrompt = "prompt_pad_rstick_up";
    pad.brushPrompt = "prompt_pad_south";
    // The record is handed over again after gaining two pictures, so that the device in force has
    // them before the panel is built.
    prompts->ChangeSettings(pad, frame);
    Engine::GameObject& panel = Engine::Runtime::scene().CreateGameObject("Panel");
    panel.AddComponent<Engine::RectTransform>();
    auto& area = panel.AddComponent<AreaEntity>();
    InputPromptLayout::AddAreaPrompts(Engine::Runtime::scene(), area, *prompts,
                                      GameContent::Shipped().assetDir);
    // The area gets all four prompts, even those without a picture in this record; the interface
    // gets them as well, which the next checks read.
    ASSERT_EQ(area.prompts.size(), 4u);
    ASSERT_TRUE(prompts->selectUpPrompt && prompts->brushPrompt);
    EXPECT_EQ(prompts->selectUpPrompt->shown().sprite, "prompt_pad_rstick_up");
    EXPECT_TRUE(prompts->brushPrompt->gameObject().activeSelf());
    // The record has no picture for this one, so it is inactive, whereas the brush prompt is
    // active and merely faded out.
    EXPECT_FALSE(prompts->selectDownPrompt->gameObject().activeSelf());
    Step();
    EXPECT_FALSE(prompts->brushPrompt->IsOnScreen());

    // The area switches its prompts as a group, and the wait of 0.15 s lets their fade finish.
    area.ChangePromptsVisibility(true);
    Engine::Runtime::Get().StepFor(0.15f, 1.0f / 60.0f);
    EXPECT_TRUE(prompts->selectUpPrompt->IsOnScreen());
    EXPECT_TRUE(prompts->brushPrompt->IsOnScreen());
    // The tool's icon explains the prompt and shows with it.
    ASSERT_EQ(prompts->brushPrompt->companions.size(), 1u);
    EXPECT_FLOAT_EQ(prompts->brushPrompt->companions[0]->color.a, 1.0f);
}

// The shipped game scene over the router: each device's records, through real device events.
class GamePromptsTest : public RouterTest {
protected:
    // The derived editor fixture overrides this to pass true, so both share the whole start-up
    // below.
    void SetUp() override { Start(false); }
    void Start(bool inEditor) {
        // Called by name because the override replaces the base fixture's SetUp. It has to run
        // before the router and the scene are built.
        RouterTest::SetUp();
        Engine::Application::Reset();
        StartRouter();
        GameScene::Build(Engine::Runtime::scene(), GameContent::Shipped());
        // Needs the scene to be built already. The empty optional starts the editor without
        // handing anything over.
        if (inEditor) GameScene::StartInEditor(std::nullopt);
        Step();
        // Waits for the menu to come to rest, for at most 5 simulated seconds, so that the tests
        // do not read prompts while it is still moving.
        Engine::Runtime::Get().StepUntil([] { return !UIManager::isMenuMoving; }, kFrame, 5.0f);
        prompts = UIManager::instance ? UIManager::instance->inputDeviceInterface.Get() : nullptr;
        // A fatal failure during SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(prompts, nullptr);
    }

    // What each prompt on screen shows: its sprite, and a key cap's label after a colon.
    std::map<std::string, std::string> OnScreen() const {
        // A key cap gives "prompt_key_wide:Esc", a plain sprite just "prompt_pad_start". Prompts
        // that are faded out or hidden are left out, so comparing the whole map also proves that
        // nothing else is on screen.
        std::map<std::string, std::string> out;
        for (const auto& [button, prompt] : prompts->Prompts())
            if (prompt->IsOnScreen())
                out[button] = prompt->shown().sprite +
                              (prompt->shown().label.empty() ? "" : ":" + prompt->shown().label);
        return out;
    }

    InputDeviceInterface* prompts = nullptr;
};

// Changes the device five times in one running scene. Each check follows a single step, so the
// prompts must have changed in the very frame that took the event.
TEST_F(GamePromptsTest, EveryPromptFollowsTheDeviceWithinAFrameAndTouchHidesThem) {
    using Shown = std::map<std::string, std::string>;
    // The mouse clicks what it needs: no prompts, and the pointer shows.
    EXPECT_EQ(InputManager::currentInputDevice, InputDevice::Mouse);
    EXPECT_EQ(OnScreen(), Shown{});
    EXPECT_TRUE(Engine::Application::cursorVisible());

    // Left Shift has no binding in the asset, so the press makes the keyboard the current device
    // without starting an action.
    Step(InputEvent::KeyDown(Key::LeftShift));
    EXPECT_EQ(OnScreen(), (Shown{{"menu", "prompt_key_wide:Esc"},
                                 {"restart", "prompt_key:R"},
                                 {"undo", "prompt_key:Z"},
                                 {"redo", "prompt_key:Y"},
                                 {"hint", "prompt_key:H"}}));
    EXPECT_FALSE(Engine::Application::cursorVisible());
    Step(InputEvent::KeyUp(Key::LeftShift));

    // Connecting the pad and pressing it go into one step. The button is not one that any of the
    // five prompts stands for.
    Step(InputEvent::GamepadAdded(1, kGenericPad),
         InputEvent::GamepadButtonDown(1, GamepadButton::Select));
    EXPECT_EQ(OnScreen(), (Shown{{"menu", "prompt_pad_start"},
                                 {"restart", "prompt_pad_north"},
                                 {"undo", "prompt_pad_east"},
                                 {"redo", "prompt_pad_rt"},
                                 {"hint", "prompt_pad_lt"}}));
    Step(InputEvent::GamepadButtonUp(1, GamepadButton::Select));

    // The first pad stays connected, so the pictures must follow the pad used last and not the one
    // that was there first.
    Step(InputEvent::GamepadAdded(2, kDualSense),
         InputEvent::GamepadButtonDown(2, GamepadButton::Select));
    EXPECT_EQ(OnScreen(), (Shown{{"menu", "prompt_ps_options"},
                                 {"restart", "prompt_ps_triangle"},
                                 {"undo", "prompt_ps_circle"},
                                 {"redo", "prompt_ps_r2"},
                                 {"hint", "prompt_ps_l2"}}));
    EXPECT_FALSE(Engine::Application::cursorVisible());
    Step(InputEvent::GamepadButtonUp(2, GamepadButton::Select));

    Step(InputEvent::TouchDown(0, {512, 4}));
    EXPECT_EQ(OnScreen(), Shown{});
    // Touch and mouse both show no prompts; the pointer is what tells them apart.
    EXPECT_FALSE(Engine::Application::cursorVisible());
    Step(InputEvent::TouchUp(0, {512, 4}));

    Step(InputEvent::MouseMove({500, 500}, {3, 0}));
    EXPECT_EQ(OnScreen(), Shown{});
    EXPECT_TRUE(Engine::Application::cursorVisible());
}

// The device does not change here, so the prompts have to notice the new binding by themselves.
TEST_F(GamePromptsTest, ARebindingShowsItsNewKeyOnTheNextFrame) {
    // Press and release in one step are enough to make the keyboard the current device, and no key
    // stays held.
    Step(InputEvent::KeyDown(Key::LeftShift), InputEvent::KeyUp(Key::LeftShift));
    ASSERT_EQ(OnScreen()["restart"], "prompt_key:R");
    // Changes the controls the running game uses, not a copy made for the test.
    Rebind(InputManager::controls->Gameplay().Replay(), "<Keyboard>/#(G)");
    Step();
    EXPECT_EQ(OnScreen()["restart"], "prompt_key:G");
}

// The same scene, started in the level editor.
class EditorPromptsTest : public GamePromptsTest {
protected:
    void SetUp() override { Start(true); }
};

// Touch hides the frame, and only a change of device may bring it back; restarting the editor in
// between must not.
TEST_F(EditorPromptsTest, TheKeysShowTheFrameAndPutThePointerOnItWhereTouchHidItTillTheNextLevel) {
    SelectionFrame* frame = SelectionFrame::inScene.Get();
    ASSERT_NE(frame, nullptr);

    // A tap that begins and ends within one frame still counts as using the touch screen.
    Step(InputEvent::TouchDown(0, {512, 4}), InputEvent::TouchUp(0, {512, 4}));
    EXPECT_FLOAT_EQ(frame->spriteRenderer->color.a, 0.0f);
    StepFor(0.2f);  // the frame glides onto the cell touched
    // A new start of the editor resets the frame's look, but not what the device says.
    Director::instance->Init();
    StepFor(0.5f);
    // Half a second after the restart the frame is still hidden, so no delayed reset of its look
    // brings it back either.
    EXPECT_FLOAT_EQ(frame->spriteRenderer->color.a, 0.0f);
    Step(InputEvent::KeyDown(Key::LeftShift), InputEvent::KeyUp(Key::LeftShift));
    EXPECT_FLOAT_EQ(frame->spriteRenderer->color.a, 1.0f);
    const auto shown = OnScreen();
    // The R key now stands for cleaning, as the check of that prompt below shows.
    EXPECT_EQ(shown.count("restart"), 0u);  // undo and restart rest while editing
    EXPECT_EQ(shown.at("minus"), "prompt_key:K");
    EXPECT_EQ(shown.at("plus"), "prompt_key:L");
    EXPECT_EQ(shown.at("clean"), "prompt_key:R");
    EXPECT_EQ(shown.at("playpause"), "prompt_key_wide:Tab");

    // The pointer waits on the frame, so that the mouse goes on from there.
    Step();
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    ASSERT_NE(camera, nullptr);
    // The frame stands in world units and the mouse in screen units, so the position is converted
    // before the two are compared.
    const Engine::Vec2 at = camera->WorldToScreenPoint(
        {frame->transform().position().x, frame->transform().position().y});
    // Half a unit of the screen is allowed for rounding on the way.
    EXPECT_NEAR(input.mouse().position().x, at.x, 0.5f);
    EXPECT_NEAR(input.mouse().position().y, at.y, 0.5f);
}

// The same gesture is made in both modes, so the second half shows that the mode alone decides
// whether the frame moves.
TEST_F(EditorPromptsTest, AFingerPutsTheFrameOnTheCellItTouchesOnlyWhileEditing) {
    SelectionFrame* frame = SelectionFrame::inScene.Get();
    ASSERT_NE(frame, nullptr);
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    ASSERT_NE(camera, nullptr);
    // Takes a point in the world, taps it on the screen, gives the frame 0.2 s to glide and
    // returns where it ended up.
    auto touch = [&](Engine::Vec2 cell) {
        const Engine::Vec2 at = camera->WorldToScreenPoint(cell);
        Step(InputEvent::TouchDown(0, at), InputEvent::TouchUp(0, at));
        StepFor(0.2f);
        return Engine::Vec2{frame->transform().position().x, frame->transform().position().y};
    };
    // Works out to (2.5, 1.5). The tap lands off centre at (2.8, 1.3), still inside the cell, and
    // the frame must settle on the centre exactly.
    const Engine::Vec2 cell{10 - 7.5f, 5 - 3.5f};  // the centre of cell (10, 5)
    EXPECT_EQ(touch(cell + Engine::Vec2{0.3f, -0.2f}), cell);

    // Only the mode is switched. The next tap goes to the centre of another cell, (3, 3), and the
    // frame must stay on the old one.
    Director::gameMode = GameMode::Game;
    EXPECT_EQ(touch(Engine::Vec2{-4.5f, -0.5f}), cell);
}

}  // namespace Zentrel::Testing
