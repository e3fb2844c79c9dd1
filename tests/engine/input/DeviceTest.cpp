/*
 * Covers what the input system knows about devices before actions come into play: which family a
 * pad belongs to, how keys map to names and characters, and how a control path picks controls on a
 * device. Devices are made by feeding events through Frames, and the tests then read them from its
 * input system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/input/ControlPath.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"

namespace {

using Engine::ControlPath;
using Engine::GamepadFamily;
using Engine::GamepadInfo;
using Engine::InputEvent;

TEST(GamepadTest, PlayStationPadsAreRecognisedAndEveryOtherPadIsOther) {
    struct Case {
        GamepadInfo info;
        GamepadFamily family;
    };
    // The fourth row has no ids and no flag from the platform, so its name alone has to decide.
    const Case cases[] = {
        {{"Wireless Controller", 0x054C, 0x09CC, false}, GamepadFamily::PlayStation},  // Sony's own
        {{"PS4 Controller", 0x0F0D, 0x00EE, false}, GamepadFamily::PlayStation},  // a licensed copy
        {{"Controller", 0x1234, 0x0001, true}, GamepadFamily::PlayStation},  // the platform says so
        {{"DualSense Wireless Controller", 0, 0, false}, GamepadFamily::PlayStation},
        {{"Xbox Wireless Controller", 0x045E, 0x0B13, false}, GamepadFamily::Other},
        {{"Nintendo Switch Pro Controller", 0x057E, 0x2009, false}, GamepadFamily::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Gamepad::Recognise(c.info), c.family) << c.info.name;
    }

    InputTest::Frames frames;
    // The pad added last becomes the current one, which is pad 2 here and so not a PlayStation
    // pad.
    frames.Step(InputEvent::GamepadAdded(1, cases[0].info),
                InputEvent::GamepadAdded(2, cases[4].info));
    ASSERT_NE(frames.input.currentGamepad(), nullptr);
    EXPECT_EQ(frames.input.currentGamepad()->family(), GamepadFamily::Other);
    // Using a pad makes it the current one.
    frames.Step(InputEvent::GamepadButtonDown(1, Engine::GamepadButton::South));
    EXPECT_EQ(frames.input.currentGamepad()->family(), GamepadFamily::PlayStation);
}

TEST(KeyTest, EveryKeyHasItsOwnNameAndTheLetterKeysTypeTheirLetter) {
    // The round trip also catches duplicates: if two keys shared a name, it could lead back to
    // only one of them.
    for (int i = 0; i < Engine::kKeyCount; ++i) {
        Engine::Key key = static_cast<Engine::Key>(i);
        EXPECT_EQ(Engine::KeyFromName(Engine::KeyName(key)), key) << Engine::KeyName(key);
    }
    EXPECT_EQ(Engine::KeyName(Engine::Key::X), "x");
    EXPECT_EQ(Engine::KeyFromName("UPARROW"), Engine::Key::UpArrow);
    EXPECT_EQ(Engine::KeyUsCharacter(Engine::Key::Q), U'q');
    // A key that types no character answers zero.
    EXPECT_EQ(Engine::KeyUsCharacter(Engine::Key::Escape), 0u);
}

// Returns the paths of the controls that a path selects on the device, in the order Match reports
// them. The list is empty when nothing fits.
std::vector<std::string> Matches(const Engine::Device& device, const char* path) {
    std::vector<int> controls;
    ControlPath::Parse(path).Match(device, controls);
    std::vector<std::string> names;
    for (int control : controls) names.emplace_back(device.Control(control).path);
    return names;
}

TEST(ControlPathTest, PathsNameControlsWithoutCaseAndWildcardsStayOnOneLevel) {
    InputTest::Frames frames;
    // Both devices have to be added first, because the pad and the touchscreen are dereferenced
    // below.
    frames.Step(InputEvent::GamepadAdded(1, {"Pad", 0, 0, false}), InputEvent::TouchscreenAdded());
    Engine::InputSystem& input = frames.input;
    const Engine::Device& pad = *input.currentGamepad();

    EXPECT_EQ(Matches(pad, "<Gamepad>/leftStick/up"), std::vector<std::string>{"leftStick/up"});
    EXPECT_EQ(Matches(pad, "<gamepad>/BUTTONSOUTH"), std::vector<std::string>{"buttonSouth"});
    EXPECT_EQ(Matches(*input.touchscreen(), "<Touchscreen>/Press"),
              std::vector<std::string>{"press"});
    std::vector<std::string> star = Matches(pad, "<Gamepad>/*");
    EXPECT_EQ(star.size(), 15u);  // sticks, d-pad and buttons, but not their axes
    // An axis such as leftStick/x lies one level below its stick, and the star does not reach that
    // far.
    EXPECT_EQ(std::count(star.begin(), star.end(), "leftStick/x"), 0);
    // A path that names only the device selects all of its controls, here one for each key.
    EXPECT_EQ(Matches(input.keyboard(), "<Keyboard>").size(),
              static_cast<size_t>(Engine::kKeyCount));
    EXPECT_TRUE(Matches(input.keyboard(), "<Gamepad>/buttonSouth").empty());
    // This form selects keys by the character they type, so both keys that type a slash answer.
    // The slash inside the brackets does not separate levels.
    EXPECT_EQ(Matches(input.keyboard(), "<Keyboard>/#(/)"),
              std::vector<std::string>({"slash", "numpadDivide"}));
    // In turn: nothing at all, no device, an unclosed device, a device without a name, an empty
    // level and an empty character.
    for (const char* broken :
         {"", "buttonSouth", "<Gamepad", "<>/x", "<Gamepad>//x", "<Keyboard>/#()"}) {
        EXPECT_FALSE(ControlPath::Parse(broken).valid()) << broken;
    }
}

}  // namespace
