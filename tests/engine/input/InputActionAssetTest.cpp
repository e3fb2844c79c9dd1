/*
 * Loads a small action asset from JSON text and checks what comes out of it: lookups by name and
 * id, the effect of binding masks on live input, and the refusal of malformed text. The fixture
 * parses the asset against the input system of its Frames base, so events passed to Step reach the
 * actions once the asset is enabled.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "InputTestSupport.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputEvent.h"

namespace {

using Engine::InputActionAsset;
using Engine::InputActionType;
using Engine::InputEvent;
using Engine::Key;
using Engine::Vec2;

// Both maps hold an action called Fire, so that lookups by bare name have a choice to make. The
// two "up" parts of the composite differ in group, one for each scheme, and the Fire in the second
// map leaves out optional fields such as the expected control type.
constexpr const char* kAsset = R"({
    "name": "Small",
    "maps": [
        { "name": "Play", "id": "aaaaaaaa-0000-0000-0000-000000000001",
          "actions": [
              { "name": "Move", "type": "Value", "id": "bbbbbbbb-0000-0000-0000-000000000001",
                "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true },
              { "name": "Fire", "type": "Button", "id": "bbbbbbbb-0000-0000-0000-000000000002",
                "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false }
          ],
          "bindings": [
              { "name": "Inputs", "id": "c1", "path": "2DVector", "interactions": "", "processors": "",
                "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false },
              { "name": "up", "id": "c2", "path": "<Keyboard>/w", "interactions": "", "processors": "",
                "groups": "Keyboard", "action": "Move", "isComposite": false, "isPartOfComposite": true },
              { "name": "up", "id": "c3", "path": "<Gamepad>/leftStick/up", "interactions": "",
                "processors": "AxisDeadzone", "groups": "Gamepad", "action": "Move", "isComposite": false,
                "isPartOfComposite": true },
              { "name": "", "id": "c4", "path": "<Keyboard>/space", "interactions": "", "processors": "",
                "groups": "Keyboard", "action": "Fire", "isComposite": false, "isPartOfComposite": false },
              { "name": "", "id": "c5", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "",
                "groups": "Gamepad", "action": "Fire", "isComposite": false, "isPartOfComposite": false }
          ] },
        { "name": "Menu", "id": "aaaaaaaa-0000-0000-0000-000000000002", "actions": [
              { "name": "Fire", "type": "Button", "id": "bbbbbbbb-0000-0000-0000-000000000003" } ],
          "bindings": [] }
    ],
    "controlSchemes": [
        { "name": "Keyboard", "bindingGroup": "Keyboard",
          "devices": [ { "devicePath": "<Keyboard>", "isOptional": false, "isOR": false } ] },
        { "name": "Gamepad", "bindingGroup": "Gamepad",
          "devices": [ { "devicePath": "<Gamepad>", "isOptional": false, "isOR": false } ] }
    ]
})";

class InputActionAssetTest : public ::testing::Test, public InputTest::Frames {
protected:
    // The input system lives in a base class, so it exists before this member is built and is
    // destroyed after it.
    std::unique_ptr<InputActionAsset> asset = InputActionAsset::FromJson(input, kAsset);
};

TEST_F(InputActionAssetTest, ReadsMapsActionsBindingsAndSchemesInOrder) {
    ASSERT_EQ(asset->actionMaps().size(), 2u);
    EXPECT_EQ(asset->actionMaps()[0]->name(), "Play");
    Engine::InputAction* move = asset->FindAction("Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->type(), InputActionType::Value);
    EXPECT_TRUE(move->initialStateCheck());
    EXPECT_EQ(move->actionMap(), asset->actionMaps()[0]);
    // The composite takes one entry and each of its parts another: 1 + 2 = 3, in the order of the
    // file.
    ASSERT_EQ(move->bindings().size(), 3u);
    EXPECT_TRUE(move->bindings()[0].isComposite);
    EXPECT_EQ(move->bindings()[2].processors, "AxisDeadzone");

    // Names and identifiers, with the map or braces or neither.
    EXPECT_EQ(asset->FindAction("Menu/Fire")->id(), "bbbbbbbb-0000-0000-0000-000000000003");
    // A bare name goes to the first map that has such an action, so Play wins over Menu.
    EXPECT_EQ(asset->FindAction("Fire")->actionMap()->name(), "Play");
    // Identifiers are compared without regard to case, and the braces around them are optional.
    EXPECT_EQ(asset->FindAction("{BBBBBBBB-0000-0000-0000-000000000002}")->name(), "Fire");
    EXPECT_EQ(asset->FindActionMap("aaaaaaaa-0000-0000-0000-000000000002")->name(), "Menu");
    // A failed lookup gives null by default. Passing true as the second argument turns it into an
    // exception.
    EXPECT_EQ(asset->FindAction("Nothing"), nullptr);
    EXPECT_THROW(asset->FindAction("Nothing", true), std::out_of_range);
    EXPECT_TRUE(asset->Contains(move));

    ASSERT_EQ(asset->controlSchemes().size(), 2u);
    EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), 1);
    EXPECT_EQ(asset->controlSchemes()[1].deviceRequirements[0].controlPath, "<Gamepad>");

    Engine::InputAction* found = nullptr;
    // The composite has no group and the first part belongs to Keyboard, so the first match for
    // Gamepad is the binding at index 2. The action that owns it comes back through the second
    // argument.
    EXPECT_EQ(asset->FindBinding(Engine::InputBinding::MaskByGroup("Gamepad"), found), 2);
    EXPECT_EQ(found, move);
}

TEST_F(InputActionAssetTest, AssetMaskFiltersEveryMapAndAnActionMaskWinsOverIt) {
    InputTest::Recorder moved, fired;
    moved.Watch(*asset->FindAction("Move"));
    fired.Watch(*asset->FindAction("Play/Fire"));
    asset->Enable();
    asset->SetBindingMask(Engine::InputBinding::MaskByGroup("Keyboard"));
    // From here Move listens to the keyboard only, through the asset's mask, while Fire listens to
    // the pad only, because its own mask replaces the asset's instead of being combined with it.
    asset->FindAction("Play/Fire")->SetBindingMask(Engine::InputBinding::MaskByGroup("Gamepad"));
    Step(InputEvent::GamepadAdded(1, {"Pad", 0, 0, false}));

    // Each action is first offered the device it must ignore: the stick for Move and the space bar
    // for Fire.
    Step(InputEvent::GamepadAxisMotion(1, Engine::GamepadAxis::LeftY, 1.0f),
         InputEvent::KeyDown(Key::Space));
    EXPECT_EQ(moved.notes.size(), 0u);
    EXPECT_EQ(fired.notes.size(), 0u);
    // Now the devices are swapped, and both actions respond.
    Step(InputEvent::KeyDown(Key::W),
         InputEvent::GamepadButtonDown(1, Engine::GamepadButton::South));
    EXPECT_EQ(moved.started(), 1);
    EXPECT_EQ(moved.notes[0].value, Vec2(0, 1));
    EXPECT_EQ(fired.performed(), 1);
}

TEST(InputActionAssetErrors, TextThatIsNoActionAssetIsRefused) {
    Engine::InputSystem input;
    // Text that is not JSON, JSON of the wrong shape and an unknown action type all raise the same
    // kind of exception, as does a file that cannot be opened, so a caller needs to catch only
    // one.
    for (const char* text :
         {"", "{", "[]", R"({"maps": 3})", R"({"maps": [{"actions": [{"type": "Axis"}]}]})"}) {
        EXPECT_THROW(InputActionAsset::FromJson(input, text), std::runtime_error) << text;
    }
    EXPECT_THROW(InputActionAsset::LoadFromFile(input, "/nonexistent/asset.json"),
                 std::runtime_error);
}

}  // namespace
