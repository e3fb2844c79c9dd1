/*
 * Feeds made-up input events to the input router and checks which device becomes the current one
 * and which bindings that choice brings. A test starts the router, in two cases with a callback
 * that changes the per-device settings, and then sends events through Step. The results are read
 * from the static current device, from the moves list, or from a button and a layer that record
 * their calls. Events order matters throughout: a pad has to be added and used before its layout
 * can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RouterFixture.h"
#include "engine/input/InputAction.h"

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::GamepadInfo;
using Engine::InputEvent;
using Engine::Key;
using Engine::Vec2;

namespace Zentrel::Testing {

namespace {

const GamepadInfo kXboxPad{"Xbox Wireless Controller", 0x045E, 0x0B13, false};

// Gives an empty string when the action has no gamepad binding, so a comparison fails with
// readable text instead of indexing with a negative number.
std::string GamepadPath(const Engine::InputAction& action) {
    const int index = action.GetBindingIndex("Gamepad");
    return index < 0 ? "" : action.bindings()[static_cast<size_t>(index)].effectivePath();
}

}  // namespace

TEST_F(RouterTest, WithoutATouchscreenTheGameStartsOnTheMouse) {
    StartRouter();
    EXPECT_EQ(InputManager::currentInputDevice, InputDevice::Mouse);

    // The fixture is taken down and set up again by hand because the starting device is tested
    // twice in one test, and the second router must not inherit the first one's state.
    TearDown();
    SetUp();
    // The touchscreen has to be known before the router starts, so the event is queued and
    // processed first.
    input.QueueEvent(InputEvent::TouchscreenAdded());
    input.Update(0);
    StartRouter();
    EXPECT_EQ(InputManager::currentInputDevice, InputDevice::Touch);
}

TEST_F(RouterTest, AStickRestingInTheDeadZoneNeitherMovesNorTakesOverTheDevice) {
    StartRouter();
    Step(InputEvent::GamepadAdded(1, kXboxPad));
    // A key press makes the keyboard current, so that a takeover by the pad would show in the
    // checks below.
    Step(InputEvent::KeyDown(Key::Space), InputEvent::KeyUp(Key::Space));
    ASSERT_EQ(InputManager::currentInputDevice, InputDevice::Keyboard);

    Step(InputEvent::GamepadAxisMotion(1, GamepadAxis::LeftY, 0.1f));
    Step(InputEvent::GamepadAxisMotion(1, GamepadAxis::LeftTrigger, 0.0f));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(InputManager::currentInputDevice, InputDevice::Keyboard);

    Step(InputEvent::GamepadAxisMotion(1, GamepadAxis::LeftY, 0.0f));
    // The same axis pushed well past the dead zone gives exactly one upward move and hands the
    // device to the pad, which shows that the small values above were ignored and not the pad
    // itself.
    Step(InputEvent::GamepadAxisMotion(1, GamepadAxis::LeftY, 0.9f));
    EXPECT_EQ(moves, std::vector<Vec2>{Vec2::Up()});
    EXPECT_EQ(InputManager::currentInputDevice, InputDevice::GamepadOther);
}

TEST_F(RouterTest, APlayStationPadGetsItsOwnLayoutAndEveryOtherPadTheOtherOne) {
    // Records of our own, so that the two layouts differ: restart on the left face button for
    // PlayStation pads, on the top one for the rest.
    StartRouter([](InputManager& r) {
        r.inputSettings = InputDeviceSettings::LoadAll(InputDeviceSettings::DefaultDirectory());
        r.inputSettings[InputDevice::GamepadPlaystation].replayPath = "<Gamepad>/buttonWest";
        r.inputSettings[InputDevice::GamepadOther].replayPath = "<Gamepad>/buttonNorth";
    });
    auto& restart = AddButton("Restart");
    router->replayButton = &restart;
    struct Pad {
        GamepadInfo info;
        InputDevice expected;
        GamepadButton restartButton;
    };
    // The expected layouts alternate, so a device left over from the previous pad fails the check.
    // Both PlayStation entries share 0x054C although their names and last flags differ, and the
    // Xbox name contains the whole of the third pad's name yet expects the other layout.
    const Pad pads[] = {
        {{"DualSense Wireless Controller", 0x054C, 0x0CE6, true},
         InputDevice::GamepadPlaystation,
         GamepadButton::West},
        {{"Pro Controller", 0x057E, 0x2009, false},
         InputDevice::GamepadOther,
         GamepadButton::North},
        {{"Wireless Controller", 0x054C, 0x05C4, false},
         InputDevice::GamepadPlaystation,
         GamepadButton::West},
        {kXboxPad, InputDevice::GamepadOther, GamepadButton::North},
    };
    int id = 10;
    for (const Pad& pad : pads) {
        SCOPED_TRACE(pad.info.name);
        ++id;
        Step(InputEvent::GamepadAdded(id, pad.info));
        // Using the pad once makes it the current device. Its restart button is tried only
        // afterwards, with the recorded calls cleared.
        Step(InputEvent::GamepadButtonDown(id, GamepadButton::South),
             InputEvent::GamepadButtonUp(id, GamepadButton::South));
        EXPECT_EQ(InputManager::currentInputDevice, pad.expected);

        restart.calls.clear();
        Step(InputEvent::GamepadButtonDown(id, pad.restartButton));
        Step(InputEvent::GamepadButtonUp(id, pad.restartButton));
        EXPECT_EQ(restart.calls, (std::vector<std::string>{"enter", "down", "up", "exit"}));
        Step(InputEvent::GamepadRemoved(id));
    }
}

TEST_F(RouterTest, ApplyingTheSameGamepadLayoutTwiceChangesNothingTheSecondTime) {
    // The pad takes the Nintendo layout: confirm on the right face button, back on the bottom one.
    StartRouter([](InputManager& r) {
        r.inputSettings = InputDeviceSettings::LoadAll(InputDeviceSettings::DefaultDirectory());
        // The pad used below is expected to count as GamepadOther, so the Switch record is copied
        // into that slot to reach its layout.
        r.inputSettings[InputDevice::GamepadOther] = r.inputSettings.at(InputDevice::GamepadSwitch);
    });
    auto ui = router->controls->UserInterface();
    auto gameplay = router->controls->Gameplay();
    auto& layer = Engine::Runtime::scene().CreateGameObject("Layer").AddComponent<RecordingLayer>();
    UIManager::currentLayer = &layer;

    Step(InputEvent::GamepadAdded(1, kXboxPad));
    Step(InputEvent::GamepadButtonDown(1, GamepadButton::South),
         InputEvent::GamepadButtonUp(1, GamepadButton::South));
    EXPECT_EQ(GamepadPath(ui.Interact()), "<Gamepad>/buttonEast");
    EXPECT_EQ(GamepadPath(gameplay.Undo()), "<Gamepad>/buttonSouth");
    EXPECT_EQ(GamepadPath(gameplay.Replay()), "<Gamepad>/buttonNorth");
    // Drops what the first press recorded, so that the next check sees the East button alone.
    layer.calls.clear();

    // The press applies the layout again, and so does the router while the button is held: no
    // binding is touched, so nothing lets go.
    Step(InputEvent::GamepadButtonDown(1, GamepadButton::East));
    ASSERT_EQ(layer.calls, std::vector<std::string>{"submit down"});
    const auto before = router->controls->bindings();
    router->ChangeInputMapping(*router->SettingsFor(InputDevice::GamepadOther));
    const auto after = router->controls->bindings();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].effectivePath(), after[i].effectivePath()) << before[i].path;
    // A step without events gives the router a chance to react while the button is still held; the
    // action must stay in progress.
    Step();
    EXPECT_TRUE(ui.Interact().IsInProgress());
    // Only the real release may end the press, so the whole record is one down and one up.
    Step(InputEvent::GamepadButtonUp(1, GamepadButton::East));
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"submit down", "submit up"}));
}

}  // namespace Zentrel::Testing
