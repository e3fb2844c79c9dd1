/*
 * Checks the shipped input asset and InputMaster from two sides. The asset tests compare maps,
 * actions, bindings, identifiers and schemes, position by position, with a table written out here,
 * and make sure that an asset without one of its maps cannot be loaded. The fixture tests queue
 * device events into a real InputSystem, run one update per step and look at which actions
 * started, at the values they read, or at the calls a receiver got. Starts pile up in the fixture
 * until TakeStarted empties the list, so a test that compares exact lists has to take them between
 * its steps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "game/input/InputMaster.h"

namespace {

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::InputAction;
using Engine::InputActionType;
using Engine::InputEvent;
using Engine::Key;
using Engine::Vec2;
using Zentrel::InputMaster;

// The id under which the fixture connects its pad. Pad events in the tests have to carry the same
// id, as it ties an event to its device.
constexpr int kPad = 3;

// A binding as one line: "[2DVector Inputs]" for a composite, else "part group path processors".
std::string Describe(const Engine::InputBinding& binding) {
    // The head of a composite returns early with its path and name alone; its parts follow as
    // lines of their own, each led by the part's name.
    if (binding.isComposite) return "[" + binding.path + " " + binding.name + "]";
    std::string line = binding.isPartOfComposite ? binding.name + " " : "";
    line += binding.groups + " " + binding.path;
    if (!binding.processors.empty()) line += " " + binding.processors;
    // No expected line below contains " !", so an interaction added to any binding in the asset
    // fails the comparison.
    if (!binding.interactions.empty()) line += " !" + binding.interactions;
    return line;
}

// One line per binding in the asset's order, so comparing the two lists also catches a binding
// that is missing, added or moved.
std::vector<std::string> Describe(const InputAction& action) {
    std::vector<std::string> lines;
    for (const auto& binding : action.bindings()) lines.push_back(Describe(binding));
    return lines;
}

// The part's name is also the direction on the stick and on the d-pad: Move("up", "w", "upArrow")
// ends with "up Gamepad <Gamepad>/leftStick/up AxisDeadzone" and "up Gamepad <Gamepad>/dpad/up".
// Only the stick carries the dead zone processor.
std::vector<std::string> Move(const std::string& part, const std::string& key,
                              const std::string& arrow) {
    return {"[2DVector Inputs]", part + " Keyboard <Keyboard>/" + key,
            part + " Keyboard <Keyboard>/" + arrow,
            part + " Gamepad <Gamepad>/leftStick/" + part + " AxisDeadzone",
            part + " Gamepad <Gamepad>/dpad/" + part};
}

struct ExpectedAction {
    const char* name;
    InputActionType type;
    std::vector<std::string> bindings;
};

// Everything is matched by index, so reordering maps, actions or bindings in the asset fails here
// even when nothing else changed. An intended change to the asset needs the same change in this
// table.
TEST(InputMasterAsset, HoldsTheGamesMapsActionsBindingsAndSchemes) {
    Engine::InputSystem input;
    InputMaster master(input, InputMaster::DefaultAssetPath());
    const auto V = InputActionType::Value;
    const auto B = InputActionType::Button;

    const std::vector<std::pair<const char*, std::vector<ExpectedAction>>> expected = {
        {"Gameplay",
         {{"MoveUp", V, Move("up", "w", "upArrow")},
          {"MoveLeft", V, Move("left", "a", "leftArrow")},
          {"MoveDown", V, Move("down", "s", "downArrow")},
          {"MoveRight", V, Move("right", "d", "rightArrow")},
          {"Interact", B, {"Mouse <Mouse>/leftButton", "Touch <Touchscreen>/Press"}},
          {"Replay",
           B,
           {"Keyboard <Keyboard>/#(R)", "Gamepad <Gamepad>/buttonNorth",
            "Mouse <Mouse>/middleButton"}},
          {"Undo",
           B,
           {"Keyboard <Keyboard>/#(Z)", "Gamepad <Gamepad>/buttonEast",
            "Mouse <Mouse>/rightButton"}}}},
        {"UserInterface",
         {{"OpenMenu", B, {"Keyboard <Keyboard>/escape", "Gamepad <Gamepad>/start"}},
          {"CloseMenu",
           B,
           {"Keyboard <Keyboard>/escape", "Gamepad <Gamepad>/start",
            "Gamepad <Gamepad>/buttonEast"}},
          {"Select",
           V,
           {"[2DVector Inputs]", "up Keyboard <Keyboard>/w", "up Keyboard <Keyboard>/upArrow",
            "left Keyboard <Keyboard>/a", "left Keyboard <Keyboard>/leftArrow",
            "down Keyboard <Keyboard>/s", "down Keyboard <Keyboard>/downArrow",
            "right Keyboard <Keyboard>/d", "right Keyboard <Keyboard>/rightArrow",
            "up Gamepad <Gamepad>/leftStick/up AxisDeadzone", "up Gamepad <Gamepad>/dpad/up",
            "left Gamepad <Gamepad>/leftStick/left AxisDeadzone",
            "left Gamepad <Gamepad>/dpad/left",
            "down Gamepad <Gamepad>/leftStick/down AxisDeadzone",
            "down Gamepad <Gamepad>/dpad/down",
            "right Gamepad <Gamepad>/leftStick/right AxisDeadzone",
            "right Gamepad <Gamepad>/dpad/right"}},
          {"Interact",
           B,
           {"Keyboard <Keyboard>/space", "Keyboard <Keyboard>/enter",
            "Gamepad <Gamepad>/buttonSouth"}}}},
        {"Sandbox",
         {{"Brush",
           B,
           {"Keyboard <Keyboard>/#(Q)", "Gamepad <Gamepad>/buttonSouth",
            "Mouse <Mouse>/leftButton"}},
          {"Eraser",
           B,
           {"Keyboard <Keyboard>/#(E)", "Gamepad <Gamepad>/buttonEast",
            "Mouse <Mouse>/rightButton"}},
          {"Clean",
           B,
           {"Keyboard <Keyboard>/#(R)", "Gamepad <Gamepad>/buttonNorth",
            "Mouse <Mouse>/middleButton"}},
          {"SubtractHeart", B, {"Keyboard <Keyboard>/#(K)", "Gamepad <Gamepad>/leftShoulder"}},
          {"AddHeart", B, {"Keyboard <Keyboard>/#(L)", "Gamepad <Gamepad>/rightShoulder"}},
          {"PlayPause", B, {"Keyboard <Keyboard>/tab", "Gamepad <Gamepad>/buttonWest"}},
          {"MyLevels", B, {"Keyboard <Keyboard>/#(M)", "Gamepad <Gamepad>/select"}},
          {"CopyCode", B, {"Keyboard <Keyboard>/#(C)", "Gamepad <Gamepad>/leftStickPress"}},
          {"PasteCode", B, {"Keyboard <Keyboard>/#(V)", "Gamepad <Gamepad>/rightStickPress"}},
          {"Select",
           V,
           {"[2DVector Inputs]", "up Keyboard <Keyboard>/#(O)", "down Keyboard <Keyboard>/#(P)",
            "up Gamepad <Gamepad>/rightStick/up AxisDeadzone",
            "down Gamepad <Gamepad>/rightStick/down AxisDeadzone"}}}},
        // The player aids' own map, after the game's three.
        {"PlayerAids",
         {{"Redo", B, {"Keyboard <Keyboard>/#(Y)", "Gamepad <Gamepad>/rightTrigger"}},
          {"Hint", B, {"Keyboard <Keyboard>/#(H)", "Gamepad <Gamepad>/leftTrigger"}},
          // The Z of Ctrl+Shift+Z; the code asks for the modifiers.
          {"RedoChord", B, {"Keyboard <Keyboard>/#(Z)"}}}},
        // The editor's undo and redo; the pad's east button is the eraser there.
        {"EditorHistory",
         {{"Undo", B, {"Keyboard <Keyboard>/#(Z)", "Gamepad <Gamepad>/leftTrigger"}},
          {"Redo", B, {"Keyboard <Keyboard>/#(Y)", "Gamepad <Gamepad>/rightTrigger"}}}},
    };

    EXPECT_EQ(master.asset().name(), "InputMaster");
    auto maps = master.asset().actionMaps();
    // Fatal, because the loop below indexes the table with the asset's position and would read
    // past its end if the asset had more maps.
    ASSERT_EQ(maps.size(), expected.size());
    // Maps and actions put their identifiers into one set, so an identifier shared between a map
    // and an action shows up as well.
    std::set<std::string> ids;
    for (size_t m = 0; m < maps.size(); ++m) {
        SCOPED_TRACE(expected[m].first);
        EXPECT_EQ(maps[m]->name(), expected[m].first);
        ids.insert(maps[m]->id());
        auto actions = maps[m]->actions();
        ASSERT_EQ(actions.size(), expected[m].second.size());
        for (size_t a = 0; a < actions.size(); ++a) {
            const ExpectedAction& want = expected[m].second[a];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(actions[a]->name(), want.name);
            EXPECT_EQ(actions[a]->type(), want.type);
            // The type decides two more settings: a Value action reads a Vector2 and checks its
            // initial state, a Button action does neither.
            bool value = want.type == InputActionType::Value;
            EXPECT_EQ(actions[a]->expectedControlType(), value ? "Vector2" : "Button");
            EXPECT_EQ(actions[a]->initialStateCheck(), value);
            // The joined string is empty only if both parts are, so processors and interactions
            // may sit on bindings but not on the action itself.
            EXPECT_EQ(actions[a]->processors() + actions[a]->interactions(), "");
            EXPECT_EQ(Describe(*actions[a]), want.bindings);
            ids.insert(actions[a]->id());
        }
    }
    // The sum is 31: four maps with their 7, 4, 10 and 3 actions, then 3 for the EditorHistory map
    // and its two actions. Adding an action or a map means raising it too.
    EXPECT_EQ(ids.size(), 4u + 7u + 4u + 10u + 3u + 3u) << "identifiers are missing or shared";
    // A single empty identifier would still count as one distinct entry above, so it needs a check
    // of its own.
    EXPECT_EQ(ids.count(""), 0u);

    // The order matters beyond this loop: the accessor table further down refers to these schemes
    // by index.
    const std::vector<std::pair<std::string, std::string>> schemes = {{"Keyboard", "<Keyboard>"},
                                                                      {"Gamepad", "<Gamepad>"},
                                                                      {"Mouse", "<Mouse>"},
                                                                      {"Touch", "<Touchscreen>"}};
    ASSERT_EQ(master.controlSchemes().size(), schemes.size());
    for (size_t i = 0; i < schemes.size(); ++i) {
        const Engine::InputControlScheme& scheme = master.controlSchemes()[i];
        EXPECT_EQ(scheme.name, schemes[i].first);
        EXPECT_EQ(scheme.bindingGroup, schemes[i].first);
        ASSERT_EQ(scheme.deviceRequirements.size(), 1u);
        EXPECT_EQ(scheme.deviceRequirements[0].controlPath, schemes[i].second);
        EXPECT_FALSE(scheme.deviceRequirements[0].isOptional);
    }
    // Each accessor finds its own scheme and keeps finding it once the index is cached.
    const std::pair<const Engine::InputControlScheme& (InputMaster::*)(), size_t> accessors[] = {
        {&InputMaster::GamepadScheme, 1},
        {&InputMaster::KeyboardScheme, 0},
        {&InputMaster::TouchScheme, 3},
        {&InputMaster::MouseScheme, 2},
    };
    // Addresses are compared, not contents, so an accessor that returned a reference to a copy
    // would fail.
    for (int round = 0; round < 2; ++round)
        for (const auto& [scheme, index] : accessors)
            EXPECT_EQ(&(master.*scheme)(), &master.controlSchemes()[index]) << index;
}

// Loads a copy of the asset that lacks one map and expects the constructor itself to throw, rather
// than a later use of the map.
TEST(InputMasterAsset, MissingMapIsAStartUpError) {
    std::ifstream file(InputMaster::DefaultAssetPath());
    nlohmann::json asset = nlohmann::json::parse(file);
    // Index 2 is the Sandbox map, by the order the test above establishes.
    asset["maps"].erase(2);
    std::string path = ::testing::TempDir() + "input_master_without_sandbox.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // InputMaster opens the file.
    std::ofstream(path) << asset.dump();

    Engine::InputSystem input;
    EXPECT_THROW(InputMaster(input, path), std::exception);
}

// Counts every handler call of a gameplay receiver, by action.
struct GameplayReceiver : InputMaster::IGameplayActions {
    // Reading an action that was never called creates an entry of zero, so a test can compare with
    // 0 without looking for the key first.
    std::map<std::string, int> calls;
    // Counts a call whatever its phase, so a press adds one for started and one for performed, and
    // the release adds one for canceled.
    void Note(const InputMaster::Context& context) { ++calls[context.action().name()]; }
    void OnMoveUp(const InputMaster::Context& c) override { Note(c); }
    void OnMoveLeft(const InputMaster::Context& c) override { Note(c); }
    void OnMoveDown(const InputMaster::Context& c) override { Note(c); }
    void OnMoveRight(const InputMaster::Context& c) override { Note(c); }
    void OnInteract(const InputMaster::Context& c) override { Note(c); }
    void OnReplay(const InputMaster::Context& c) override { Note(c); }
    void OnUndo(const InputMaster::Context& c) override { Note(c); }
};

// Records the start of every action in all maps. The maps are enabled together, so one control can
// start actions in several of them.
class InputMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        master.Enable();
        for (InputAction* action : master.actions()) {
            // The handlers capture the fixture and write into its lists, so they may run only
            // while the fixture is alive.
            action->started.Add([this](const Engine::CallbackContext& context) {
                // The map's name is needed because Interact, Select, Undo and Redo each occur in
                // more than one map.
                started.push_back(context.actionMap()->name() + "/" + context.action().name());
                startValues.push_back(context.ReadValue<Vec2>());
            });
        }
        // The pad is connected in a step of its own, so a test's first pad event already finds it.
        Step(InputEvent::GamepadAdded(kPad, {"Pad", 0x045E, 0x02EA, false}));
    }

    // Queues the events in argument order and handles them in a single update, so events passed
    // together belong to the same frame. The clock moves on after the update: the first one runs
    // at 0, the next at 1/60.
    template <class... Events>
    void Step(const Events&... events) {
        (input.QueueEvent(events), ...);
        input.Update(now);
        now += 1.0 / 60.0;
    }
    // Swapping with an empty list hands over the names and clears the record at once. startValues
    // is not cleared and keeps growing over the whole test.
    std::vector<std::string> TakeStarted() {
        std::vector<std::string> taken;
        taken.swap(started);
        return taken;
    }

    Engine::InputSystem input;
    // Has to stay below input: members are built in order of declaration and destroyed in reverse,
    // and the constructor here takes the input system.
    InputMaster master{input, InputMaster::DefaultAssetPath()};
    double now = 0.0;
    std::vector<std::string> started;
    std::vector<Vec2> startValues;
};

TEST_F(InputMasterTest, WStartsMoveUpAndTheMenuSelectionTogether) {
    Step(InputEvent::KeyDown(Key::W));
    // The names come in the order of the maps in the asset, Gameplay before UserInterface.
    EXPECT_EQ(TakeStarted(), (std::vector<std::string>{"Gameplay/MoveUp", "UserInterface/Select"}));
    EXPECT_EQ(startValues, (std::vector<Vec2>{Vec2(0, 1), Vec2(0, 1)}));
}

// An axis at 0.1 starts nothing, while 0.9 starts the two actions bound to the left stick's right
// side and reads as a full (1, 0), not as 0.9.
TEST_F(InputMasterTest, StickInsideTheDeadZoneMovesNothingAndAFullPushMovesOneWay) {
    Step(InputEvent::GamepadAxisMotion(kPad, GamepadAxis::LeftX, 0.1f));
    EXPECT_TRUE(TakeStarted().empty());
    Step(InputEvent::GamepadAxisMotion(kPad, GamepadAxis::LeftX, 0.9f));
    EXPECT_EQ(TakeStarted(),
              (std::vector<std::string>{"Gameplay/MoveRight", "UserInterface/Select"}));
    // The first entry belongs to this push, since the empty list above shows that nothing had
    // started before it.
    EXPECT_EQ(startValues[0], Vec2(1, 0));
}

// Sandbox/Select has only up and down parts, on O, P and the right stick, unlike the selection of
// the UserInterface map.
TEST_F(InputMasterTest, EditorSelectionKnowsOnlyUpAndDown) {
    Engine::InputAction& select = master.Sandbox().Select();
    Step(InputEvent::KeyDown(Key::O));
    EXPECT_EQ(select.ReadValue<Vec2>(), Vec2(0, 1));
    // Release and press fall into one update, so the value goes from up straight to down.
    Step(InputEvent::KeyUp(Key::O), InputEvent::KeyDown(Key::P));
    EXPECT_EQ(select.ReadValue<Vec2>(), Vec2(0, -1));
    Step(InputEvent::KeyUp(Key::P));
    // Throws away the starts recorded so far, so that the loop below sees only those of the next
    // step.
    TakeStarted();

    Step(InputEvent::KeyDown(Key::A), InputEvent::KeyDown(Key::RightArrow),
         InputEvent::GamepadAxisMotion(kPad, GamepadAxis::RightX, 1.0f));
    // Actions of other maps are bound to A and the right arrow and may well start here, so the
    // list is searched for one name instead of being expected empty.
    for (const std::string& name : TakeStarted()) EXPECT_NE(name, "Sandbox/Select");
    Step(InputEvent::GamepadAxisMotion(kPad, GamepadAxis::RightY, 1.0f));
    // The vertical axis of the right stick is bound to this action alone, so here the whole list
    // can be compared.
    EXPECT_EQ(TakeStarted(), std::vector<std::string>{"Sandbox/Select"});
}

// No map takes a control away from another: the pad's east button, for example, starts Undo,
// CloseMenu and Eraser in one step.
TEST_F(InputMasterTest, SharedControlsDriveEveryActionBoundToThem) {
    struct Case {
        InputEvent press;
        InputEvent release;
        std::vector<std::string> started;
    };
    const Case cases[] = {
        {InputEvent::KeyDown(Key::Escape),
         InputEvent::KeyUp(Key::Escape),
         {"UserInterface/OpenMenu", "UserInterface/CloseMenu"}},
        {InputEvent::KeyDown(Key::R),
         InputEvent::KeyUp(Key::R),
         {"Gameplay/Replay", "Sandbox/Clean"}},
        {InputEvent::GamepadButtonDown(kPad, GamepadButton::East),
         InputEvent::GamepadButtonUp(kPad, GamepadButton::East),
         {"Gameplay/Undo", "UserInterface/CloseMenu", "Sandbox/Eraser"}},
        {InputEvent::MouseButtonDown(Engine::MouseButton::Left),
         InputEvent::MouseButtonUp(Engine::MouseButton::Left),
         {"Gameplay/Interact", "Sandbox/Brush"}},
        {InputEvent::TouchDown(0, {5, 5}), InputEvent::TouchUp(0, {5, 5}), {"Gameplay/Interact"}},
    };
    for (const Case& c : cases) {
        Step(c.press);
        EXPECT_EQ(TakeStarted(), c.started);
        // Letting go before the next case keeps its press from meeting a held control. An action
        // that started on this release would turn up in the next case's list.
        Step(c.release);
    }
}

// Follows one key through a change of receivers: W is pressed while the first is subscribed and
// released when only the second is.
TEST_F(InputMasterTest, ReceiversAreSubscribedOnceAndCanBeReplaced) {
    GameplayReceiver first, second;
    master.Gameplay().AddCallbacks(&first);
    master.Gameplay().AddCallbacks(&first);
    master.Gameplay().AddCallbacks(nullptr);
    Step(InputEvent::KeyDown(Key::W));
    // With the receiver subscribed twice the count would be 4. The null receiver added before is
    // simply ignored.
    EXPECT_EQ(first.calls["MoveUp"], 2);  // started and performed, once each

    // Replaces whoever was subscribed while W is still held, so the cancellation goes to the
    // second receiver and the first stays at 2.
    master.Gameplay().SetCallbacks(&second);
    Step(InputEvent::KeyUp(Key::W));
    EXPECT_EQ(first.calls["MoveUp"], 2);
    EXPECT_EQ(second.calls["MoveUp"], 1);  // canceled

    master.Gameplay().RemoveCallbacks(&second);
    Step(InputEvent::KeyDown(Key::Z));
    // Z is bound to Undo, so a receiver still subscribed would have counted this press.
    EXPECT_EQ(second.calls["Undo"], 0);
}

}  // namespace
