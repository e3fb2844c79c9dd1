/*
 * Drives single input actions with made-up device events and checks which phases they report. A
 * typical test builds an action, lets a Recorder watch it, enables it, and then feeds events
 * through Step, or through At where the moment matters. The Recorder's notes keep phase, value and
 * control, and its counters tell how often the action started, performed or was canceled. Actions
 * hear nothing until they are enabled, so the order of enabling and pressing is itself part of
 * several tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InputTestSupport.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace {

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::InputAction;
using Engine::InputActionPhase;
using Engine::InputActionType;
using Engine::InputEvent;
using Engine::Key;
using Engine::Vec2;
using InputTest::Recorder;

constexpr int kPad = 7;  // the platform's number for the test pad

class InputActionTest : public ::testing::Test, public InputTest::Frames {
protected:
    // Tests that use the pad call this first, because the later pad events refer to it by kPad.
    void PlugPad(Engine::GamepadInfo info = {"Test Pad", 0x045E, 0x02EA, false}) {
        Step(InputEvent::GamepadAdded(kPad, std::move(info)));
    }
};

TEST_F(InputActionTest, ButtonPerformsOncePerPressHoweverLongItIsHeld) {
    InputAction jump(input, "Jump", InputActionType::Button, "<Keyboard>/space");
    Recorder seen;
    seen.Watch(jump);
    jump.Enable();

    Step(InputEvent::KeyDown(Key::Space));
    // The platform's auto-repeat keeps sending key-downs for a held key.
    for (int frame = 0; frame < 120; ++frame) Step(InputEvent::KeyDown(Key::Space));
    // One press and 120 repeats make 121 key-downs, yet only the first changes the state of the
    // key.
    EXPECT_EQ(seen.started(), 1);
    EXPECT_EQ(seen.performed(), 1);
    EXPECT_TRUE(jump.IsPressed());

    Step(InputEvent::KeyUp(Key::Space));
    EXPECT_EQ(seen.canceled(), 1);
    // A released action waits for the next press. It stays enabled, so the following key-down
    // performs it again.
    EXPECT_EQ(jump.phase(), InputActionPhase::Waiting);

    Step(InputEvent::KeyDown(Key::Space));
    EXPECT_EQ(seen.performed(), 2);
}

TEST_F(InputActionTest, SecondControlOnTheSameActionNeitherRepeatsNorEndsIt) {
    InputAction undo(input, "Undo", InputActionType::Button, "<Keyboard>/z");
    undo.AddBinding("<Keyboard>/backspace");
    Recorder seen;
    seen.Watch(undo);
    undo.Enable();

    Step(InputEvent::KeyDown(Key::Z));
    Step(InputEvent::KeyDown(Key::Backspace));
    Step(InputEvent::KeyUp(Key::Z));
    // Backspace arrives while z already holds the action, and z leaves while backspace still does.
    // Only when the last control is up does the action cancel.
    EXPECT_EQ(seen.performed(), 1);
    EXPECT_EQ(seen.canceled(), 0);
    Step(InputEvent::KeyUp(Key::Backspace));
    EXPECT_EQ(seen.canceled(), 1);
}

TEST_F(InputActionTest, TwoDVectorCompositeGivesUnitDirectionsAndNormalisedDiagonals) {
    InputAction move(input, "Move", InputActionType::Value);
    move.AddCompositeBinding("2DVector")
        .With("up", "<Keyboard>/w")
        .With("down", "<Keyboard>/s")
        .With("left", "<Keyboard>/a")
        .With("right", "<Keyboard>/d");
    Recorder seen;
    seen.Watch(move);
    move.Enable();

    Step(InputEvent::KeyDown(Key::W));
    // A single key-down yields two notes in the same update, Started and then Performed.
    ASSERT_EQ(seen.notes.size(), 2u);
    EXPECT_EQ(seen.notes[0].phase, InputActionPhase::Started);
    EXPECT_EQ(seen.notes[0].value, Vec2(0, 1));
    EXPECT_EQ(seen.notes[1].phase, InputActionPhase::Performed);

    Step(InputEvent::KeyDown(Key::D));
    // Up and right together give (1, 1), whose length is about 1.414. Dividing by it leaves 0.7071
    // on each axis, so a diagonal is no longer than a straight direction.
    EXPECT_EQ(move.ReadValue<Vec2>(), Vec2(0.70710678f, 0.70710678f));
    Step(InputEvent::KeyUp(Key::W));
    EXPECT_EQ(move.ReadValue<Vec2>(), Vec2(1, 0));
    // Opposite keys cancel out: the action is back at rest.
    Step(InputEvent::KeyDown(Key::A));
    EXPECT_EQ(seen.canceled(), 1);
    EXPECT_EQ(seen.started(), 1);
    // The value changed three times without coming to rest: up, up with right, and right alone.
    // Each change performs again, but none of them starts the action anew.
    EXPECT_EQ(seen.performed(), 3);
    EXPECT_EQ(move.ReadValue<Vec2>(), Vec2(0, 0));
}

TEST_F(InputActionTest, AxisDeadzoneDropsSmallPushesStretchesTheRangeAndClampsFullOnes) {
    struct Case {
        const char* processors;
        float stick;
        float expected;
    };
    // Between its limits the processor maps the value onto 0 to 1. With the default limits of
    // 0.125 and 0.925 a push of 0.5 gives (0.5 - 0.125) / 0.8 = 0.46875, and 0.95 lies beyond the
    // upper limit and gives 1. With 0.2 and 0.8 it is 0.3 / 0.6 = 0.5. A downward push counts as
    // nothing for the "up" control.
    const Case cases[] = {
        {"AxisDeadzone", 0.1f, 0.0f},     {"AxisDeadzone", 0.125f, 0.0f},
        {"AxisDeadzone", 0.5f, 0.46875f}, {"AxisDeadzone", 0.95f, 1.0f},
        {"AxisDeadzone", -0.5f, 0.0f},    {"AxisDeadzone(min=0.2,max=0.8)", 0.5f, 0.5f},
    };
    PlugPad();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.processors << " at " << c.stick);
        InputAction up(input, "Up", InputActionType::Value, "<Gamepad>/leftStick/up", "",
                       c.processors);
        Recorder seen;
        seen.Watch(up);
        up.Enable();
        Step(InputEvent::GamepadAxisMotion(kPad, GamepadAxis::LeftY, c.stick));
        EXPECT_FLOAT_EQ(up.ReadValue<float>(), c.expected);
        // A push that the dead zone reduces to zero must not start the action at all.
        EXPECT_EQ(seen.started(), c.expected > 0.0f ? 1 : 0);
        // The stick goes back to rest because a value action picks up a control that is already
        // held when it is enabled, and the next case would then begin with this case's push.
        Step(InputEvent::GamepadAxisMotion(kPad, GamepadAxis::LeftY, 0.0f));
    }
}

TEST_F(InputActionTest, SlowTapPerformsAfterALongHoldAndCancelsAShortOne) {
    PlugPad();
    InputAction hold(input, "Hold", InputActionType::Button, "<Gamepad>/buttonSouth", "slowTap");
    Recorder seen;
    seen.Watch(hold);
    hold.Enable();

    At(1.0, InputEvent::GamepadButtonDown(kPad, GamepadButton::South));
    EXPECT_EQ(seen.started(), 1);
    // Held from 1.0 to 1.5, which is 0.5 seconds and just long enough. The limit itself counts as
    // a slow tap.
    At(1.5, InputEvent::GamepadButtonUp(kPad, GamepadButton::South));
    EXPECT_EQ(seen.performed(), 1);

    At(2.0, InputEvent::GamepadButtonDown(kPad, GamepadButton::South));
    // This time the button is held for 0.49 seconds, so the press starts but its release cancels
    // it.
    At(2.49, InputEvent::GamepadButtonUp(kPad, GamepadButton::South));
    EXPECT_EQ(seen.started(), 2);
    EXPECT_EQ(seen.performed(), 1);
    EXPECT_EQ(seen.canceled(), 1);

    // The duration is a parameter.
    InputAction longer(input, "Longer", InputActionType::Button, "<Gamepad>/buttonEast",
                       "slowTap(duration=1)");
    Recorder other;
    other.Watch(longer);
    longer.Enable();
    At(3.0, InputEvent::GamepadButtonDown(kPad, GamepadButton::East));
    // A hold of 0.6 seconds would satisfy the default duration but falls short of the 1 second
    // asked for here.
    At(3.6, InputEvent::GamepadButtonUp(kPad, GamepadButton::East));
    EXPECT_EQ(other.canceled(), 1);
}

TEST_F(InputActionTest, SlowTapOnEveryPadControlHearsEachControlOnItsOwn) {
    PlugPad();
    InputAction anyPad(input, "AnyPad", InputActionType::Value, "<Gamepad>/*", "slowTap");
    std::vector<Engine::InputValue> startedWith;
    // The whole value is kept, type included, because the wildcard brings sticks and buttons to
    // the same action.
    anyPad.started.Add(
        [&](const Engine::CallbackContext& context) { startedWith.push_back(context.value()); });
    anyPad.Enable();

    // A thumb resting on the stick starts it with a tiny vector...
    Step(InputEvent::GamepadAxisMotion(kPad, GamepadAxis::LeftX, 0.05f));
    // ...and does not hide a button pressed meanwhile.
    Step(InputEvent::GamepadButtonDown(kPad, GamepadButton::South));
    // Two starts, one for each control. If the action followed only one control at a time, the
    // stick would keep the button from being heard.
    ASSERT_EQ(startedWith.size(), 2u);
    EXPECT_EQ(startedWith[0].type, Engine::InputValue::Type::Vector2);
    EXPECT_FLOAT_EQ(startedWith[0].x, 0.05f);
    EXPECT_EQ(startedWith[1].type, Engine::InputValue::Type::Float);
    EXPECT_FLOAT_EQ(startedWith[1].x, 1.0f);
}

TEST_F(InputActionTest, CharacterBindingFollowsTheLayoutWhilePositionBindingsDoNot) {
    // The first binding looks for the key that types the character, the second for the key in a
    // fixed position.
    InputAction undo(input, "Undo", InputActionType::Button, "<Keyboard>/#(Z)");
    InputAction up(input, "Up", InputActionType::Button, "<Keyboard>/w");
    Recorder undone, moved;
    undone.Watch(undo);
    moved.Watch(up);
    undo.Enable();
    up.Enable();

    Step(InputEvent::KeyDown(Key::Z), InputEvent::KeyUp(Key::Z));
    EXPECT_EQ(undone.performed(), 1);

    // On a French layout the key in the W position types 'z', and the one in the Z position 'w'.
    input.SetKeyboardLayout({{Key::W, U'z'}, {Key::Z, U'w'}, {Key::Q, U'a'}, {Key::A, U'q'}});
    // This key now types 'w', so it no longer undoes. It does not move either, since the other
    // binding stays with its position.
    Step(InputEvent::KeyDown(Key::Z), InputEvent::KeyUp(Key::Z));
    EXPECT_EQ(undone.performed(), 1);
    // One key now serves both actions: it types 'z' for undo and sits in the W position for up.
    Step(InputEvent::KeyDown(Key::W), InputEvent::KeyUp(Key::W));
    EXPECT_EQ(undone.performed(), 2);
    EXPECT_EQ(moved.performed(), 1);
    // The lookup ignores case: an upper-case Z finds the key that types a lower-case one.
    EXPECT_EQ(input.keyboard().FindKeyForCharacter(U'Z'), Key::W);
}

TEST_F(InputActionTest, ValueActionsCatchUpWithHeldControlsWhenEnabledButtonsWaitForTheNextPress) {
    InputAction value(input, "Value", InputActionType::Value, "<Keyboard>/space");
    InputAction button(input, "Button", InputActionType::Button, "<Keyboard>/space");
    Recorder valueSeen, buttonSeen;
    valueSeen.Watch(value);
    buttonSeen.Watch(button);

    // The key goes down before either action is enabled, so neither sees the press itself.
    Step(InputEvent::KeyDown(Key::Space));
    value.Enable();
    button.Enable();
    EXPECT_EQ(valueSeen.started(), 0);  // the check runs in the next update
    Step();
    EXPECT_EQ(valueSeen.started(), 1);
    EXPECT_EQ(buttonSeen.notes.size(), 0u);

    // Letting go of a press that the button action never took part in must not reach it as a
    // cancel. Only the fresh press that follows counts.
    Step(InputEvent::KeyUp(Key::Space));
    EXPECT_EQ(buttonSeen.notes.size(), 0u);
    Step(InputEvent::KeyDown(Key::Space));
    EXPECT_EQ(buttonSeen.performed(), 1);
}

TEST_F(InputActionTest, WhatIsHeldIsLetGoWhenTheActionOrTheFocusOrThePadGoes) {
    PlugPad();
    InputAction key(input, "Key", InputActionType::Button, "<Keyboard>/tab");
    InputAction pad(input, "Pad", InputActionType::Button, "<Gamepad>/buttonWest");
    InputAction disabled(input, "Disabled", InputActionType::Button, "<Keyboard>/enter");
    Recorder keySeen, padSeen, disabledSeen;
    keySeen.Watch(key);
    padSeen.Watch(pad);
    disabledSeen.Watch(disabled);
    key.Enable();
    pad.Enable();
    disabled.Enable();

    // Three controls are held at once, and each action then loses its own in a different way.
    Step(InputEvent::KeyDown(Key::Tab), InputEvent::KeyDown(Key::Enter),
         InputEvent::GamepadButtonDown(kPad, GamepadButton::West));
    // Disabling cancels at once, without waiting for the next update.
    disabled.Disable();
    EXPECT_EQ(disabledSeen.canceled(), 1);
    EXPECT_EQ(disabled.phase(), InputActionPhase::Disabled);

    // The key is also marked as released, since its key-up may go to another window and never
    // arrive here.
    Step(InputEvent::FocusLost());
    EXPECT_EQ(keySeen.canceled(), 1);
    EXPECT_FALSE(input.keyboard().IsPressed(Key::Tab));

    Step(InputEvent::GamepadRemoved(kPad));
    EXPECT_EQ(padSeen.canceled(), 1);
    // No other pad is plugged in to take its place.
    EXPECT_EQ(input.currentGamepad(), nullptr);
}

TEST_F(InputActionTest, OverrideByIndexReplacesOneBindingUntilRemoved) {
    PlugPad();
    InputAction replay(input, "Replay", InputActionType::Button);
    replay.AddBinding("<Keyboard>/#(R)", "", "", "Keyboard");
    replay.AddBinding("<Gamepad>/buttonNorth", "", "", "Gamepad");
    Recorder seen;
    seen.Watch(replay);
    replay.Enable();

    // The group picks the binding: the one at index 0 belongs to Keyboard, so Gamepad gives 1.
    int index = replay.GetBindingIndex("Gamepad");
    ASSERT_EQ(index, 1);
    EXPECT_TRUE(replay.ApplyBindingOverride(index, "<Gamepad>/buttonWest"));
    EXPECT_EQ(replay.bindings()[1].effectivePath(), "<Gamepad>/buttonWest");
    // The button from the original path is silent while the override stands.
    Step(InputEvent::GamepadButtonDown(kPad, GamepadButton::North));
    EXPECT_EQ(seen.notes.size(), 0u);
    Step(InputEvent::GamepadButtonUp(kPad, GamepadButton::North),
         InputEvent::GamepadButtonDown(kPad, GamepadButton::West));
    EXPECT_EQ(seen.performed(), 1);

    // The same override again changes nothing: the held press goes on.
    EXPECT_FALSE(replay.ApplyBindingOverride(index, "<Gamepad>/buttonWest"));
    EXPECT_EQ(replay.phase(), InputActionPhase::Performed);
    EXPECT_EQ(seen.canceled(), 0);
    // Another one takes the held button away from the action.
    EXPECT_TRUE(replay.ApplyBindingOverride(index, "<Gamepad>/buttonSouth"));
    EXPECT_EQ(seen.canceled(), 1);

    replay.RemoveAllBindingOverrides();
    EXPECT_EQ(replay.bindings()[1].effectivePath(), "<Gamepad>/buttonNorth");
    EXPECT_FALSE(replay.bindings()[1].overridePath.has_value());
    // The west button is let go in the same update. It no longer belongs to the action, so the
    // second performance can only come from north.
    Step(InputEvent::GamepadButtonUp(kPad, GamepadButton::West),
         InputEvent::GamepadButtonDown(kPad, GamepadButton::North));
    EXPECT_EQ(seen.performed(), 2);
    // The note names the control that fired, which proves that the original path is back in use.
    EXPECT_EQ(seen.notes.back().control, "<Gamepad>/buttonNorth");
}

TEST_F(InputActionTest, BindingMaskKeepsOnlyTheSchemesBindingsIncludingCompositeParts) {
    PlugPad();
    InputAction move(input, "Move", InputActionType::Value);
    // Both parts feed the same direction but belong to different groups, so the mask has to look
    // at the parts and not just at the composite as a whole.
    move.AddCompositeBinding("2DVector")
        .With("up", "<Keyboard>/w", "Keyboard")
        .With("up", "<Gamepad>/dpad/up", "Gamepad");
    move.AddBinding("<Mouse>/scroll", "", "", "Mouse");
    Recorder seen;
    seen.Watch(move);
    move.SetBindingMask(Engine::InputBinding::MaskByGroup("Gamepad"));
    move.Enable();

    // The key is masked out as a part of the composite, the wheel as a binding of its own.
    Step(InputEvent::KeyDown(Key::W), InputEvent::MouseScroll({0, 1}));
    EXPECT_EQ(seen.notes.size(), 0u);
    Step(InputEvent::GamepadButtonDown(kPad, GamepadButton::DpadUp));
    EXPECT_EQ(seen.started(), 1);

    // A mask naming two groups lets both through.
    move.SetBindingMask(Engine::InputBinding::MaskByGroup("Keyboard;Gamepad"));
    // The w key has been down since the masked step. Both controls are released first, so that the
    // next press begins from rest and counts as the second start.
    Step(InputEvent::GamepadButtonUp(kPad, GamepadButton::DpadUp), InputEvent::KeyUp(Key::W));
    Step(InputEvent::KeyDown(Key::W));
    EXPECT_EQ(seen.started(), 2);
}

TEST_F(InputActionTest, MouseDeltaLastsOneFrame) {
    InputAction look(input, "Look", InputActionType::Value, "<Mouse>/delta");
    Recorder seen;
    seen.Watch(look);
    look.Enable();

    Step(InputEvent::MouseMove({100, 50}, {3, 0}), InputEvent::MouseMove({102, 50}, {2, 0}));
    // Two moves within one frame add up, 3 + 2 = 5, while the position is simply the latest one.
    // The action starts once for both.
    EXPECT_EQ(input.mouse().delta(), Vec2(5, 0));
    EXPECT_EQ(seen.started(), 1);
    // A frame without movement brings the delta back to zero, which cancels the action. The
    // position stays.
    Step();
    EXPECT_EQ(seen.canceled(), 1);
    EXPECT_EQ(input.mouse().position(), Vec2(102, 50));
}

TEST_F(InputActionTest, OnlyThePrimaryTouchPresses) {
    InputAction press(input, "Press", InputActionType::Button, "<Touchscreen>/Press");
    Recorder seen;
    seen.Watch(press);
    press.Enable();
    // The touchscreen does not exist until the first touch arrives, although the binding that
    // names it is already enabled. The action has to pick up the new device by itself.
    EXPECT_EQ(input.touchscreen(), nullptr);

    Step(InputEvent::TouchDown(1, {10, 20}));
    ASSERT_NE(input.touchscreen(), nullptr);
    EXPECT_EQ(seen.performed(), 1);
    Step(InputEvent::TouchDown(2, {300, 300}), InputEvent::TouchUp(2, {300, 300}));
    // Still the Started and Performed of the first finger: the second one added no note, neither
    // on touching nor on lifting.
    EXPECT_EQ(seen.notes.size(), 2u);
    EXPECT_EQ(input.touchscreen()->primaryTouchPosition(), Vec2(10, 20));
    Step(InputEvent::TouchUp(1, {40, 20}));
    EXPECT_EQ(seen.canceled(), 1);
    // Lifting the finger also carries a position, and it remains readable after the touch has
    // ended.
    EXPECT_EQ(input.touchscreen()->primaryTouchPosition(), Vec2(40, 20));
}

TEST_F(InputActionTest, HandlersMayUnsubscribeOthersOrDestroyTheirOwnAction) {
    auto action =
        std::make_unique<InputAction>(input, "Quit", InputActionType::Button, "<Keyboard>/escape");
    int second = 0, third = 0;
    int secondHandle = 0;
    // The handle is captured by reference because it is assigned only after this handler has been
    // added. By the time the event fires it holds the second handler's number, so that handler is
    // removed before its turn.
    action->started.Add(
        [&](const Engine::CallbackContext&) { action->started.Remove(secondHandle); });
    secondHandle = action->started.Add([&](const Engine::CallbackContext&) { ++second; });
    // Destroys the action while its own handlers are being called. The one added after this must
    // then be skipped, which is why third stays at 0.
    action->performed.Add([&](const Engine::CallbackContext&) { action.reset(); });
    action->performed.Add([&](const Engine::CallbackContext&) { ++third; });
    // Bound to the same key and enabled later, to show that the event goes on to other actions
    // after the first has gone.
    InputAction after(input, "After", InputActionType::Button, "<Keyboard>/escape");
    Recorder seen;
    seen.Watch(after);
    action->Enable();
    after.Enable();

    Step(InputEvent::KeyDown(Key::Escape));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
    EXPECT_EQ(action, nullptr);
    EXPECT_EQ(seen.performed(), 1);  // the actions after it still hear the event
}

}  // namespace
