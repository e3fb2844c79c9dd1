#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputMaster.h"
#include "game/input/InputUtils.h"
#include "game/router/InputManager.h"

namespace Zentrel {
namespace {

namespace fs = std::filesystem;
using Column = BindingOverrides::Column;
using Outcome = BindingOverrides::Outcome;

// The shipped action asset and rebinding table, with the choices kept in a folder of the test's.
class BindingOverridesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Testing::MakeTestFolder("zentrel-bindings");
        InputUtils::SetInputSystem(&input);
        BindingOverrides::Open(folder);
        BindingOverrides::Apply(controls->asset());
    }
    void TearDown() override {
        BindingOverrides::Close();
        InputUtils::SetInputSystem(nullptr);
        fs::remove_all(folder);
    }

    // A second run: a fresh asset that reads the folder again.
    void Restart() {
        BindingOverrides::Close();
        controls = std::make_unique<InputMaster>(input, InputMaster::DefaultAssetPath());
        BindingOverrides::Open(folder);
        BindingOverrides::Apply(controls->asset());
    }

    const BindingOverrides::Entry& Entry(const std::string& name) {
        const auto* e = BindingOverrides::table().Find(name);
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }

    Engine::InputAction& Action(const std::string& map, const std::string& action) {
        return *controls->asset().FindActionMap(map)->FindAction(action);
    }

    std::string EffectivePath(const std::string& map, const std::string& action,
                              const std::string& shipped) {
        for (const auto& b : Action(map, action).bindings())
            if (b.path == shipped) return b.effectivePath();
        return "(none)";
    }

    void WriteFile(const std::string& text) {
        std::ofstream(folder / BindingOverrides::kFileName) << text;
    }

    fs::path folder;
    Engine::InputSystem input;
    std::unique_ptr<InputMaster> controls =
        std::make_unique<InputMaster>(input, InputMaster::DefaultAssetPath());
};

// A move key takes the menu's navigation with it, and the menu key takes the key that closes it.
TEST_F(BindingOverridesTest, ARebindingMovesEveryBindingThatFollowsTheLine) {
    EXPECT_EQ(BindingOverrides::Rebind(Entry("up"), Column::Keyboard, "<Keyboard>/i").outcome,
              Outcome::Changed);
    EXPECT_EQ(EffectivePath("Gameplay", "MoveUp", "<Keyboard>/w"), "<Keyboard>/i");
    EXPECT_EQ(EffectivePath("UserInterface", "Select", "<Keyboard>/w"), "<Keyboard>/i");
    // The arrow key stays beside it.
    EXPECT_EQ(EffectivePath("Gameplay", "MoveUp", "<Keyboard>/upArrow"), "<Keyboard>/upArrow");

    BindingOverrides::Rebind(Entry("menu"), Column::Pad, "<Gamepad>/select");
    EXPECT_EQ(EffectivePath("UserInterface", "OpenMenu", "<Gamepad>/start"), "<Gamepad>/select");
    EXPECT_EQ(EffectivePath("UserInterface", "CloseMenu", "<Gamepad>/start"), "<Gamepad>/select");
    EXPECT_EQ(BindingOverrides::PathOf(Entry("menu"), Column::Pad), "<Gamepad>/select");

    // Chosen back to the shipped key, nothing is overridden or saved any more.
    BindingOverrides::Rebind(Entry("up"), Column::Keyboard, "<Keyboard>/w");
    BindingOverrides::Rebind(Entry("menu"), Column::Pad, "<Gamepad>/start");
    EXPECT_TRUE(BindingOverrides::saved().empty());
    for (const auto& b : Action("UserInterface", "Select").bindings())
        EXPECT_FALSE(b.overridePath) << b.path;
}

// Two actions never share a control where both act; the board and the open menu are apart.
TEST_F(BindingOverridesTest, AControlInUseWhereTheLineActsIsRefusedWithItsUser) {
    struct Case {
        const char* entry;
        Column column;
        const char* path;
        const char* conflict;  // nullptr: allowed
    } cases[] = {
        {"undo", Column::Keyboard, "<Keyboard>/a", "Move left"},
        {"undo", Column::Keyboard, "<Keyboard>/leftArrow", "Move left"},  // not a shown key
        {"hint", Column::Keyboard, "<Keyboard>/y", "Redo"},  // Y by its position, Redo by layout
        {"up", Column::Keyboard, "<Keyboard>/space", "Confirm"},  // the menu's up would clash
        {"menu", Column::Keyboard, "<Keyboard>/z", "Undo"},
        {"redo", Column::Pad, "<Gamepad>/buttonEast", "Undo"},
        // Undo on the board, confirm in the menu: each acts where the other does not.
        {"undo", Column::Pad, "<Gamepad>/buttonSouth", nullptr},
        {"restart", Column::Keyboard, "<Keyboard>/t", nullptr},
    };
    for (const Case& c : cases) {
        const auto r = BindingOverrides::Rebind(Entry(c.entry), c.column, c.path);
        if (c.conflict) {
            EXPECT_EQ(r.outcome, Outcome::Conflict) << c.entry << " " << c.path;
            EXPECT_EQ(r.conflict, c.conflict) << c.entry << " " << c.path;
        } else {
            EXPECT_EQ(r.outcome, Outcome::Changed) << c.entry << " " << c.path;
        }
    }
    // Only the allowed two took.
    EXPECT_EQ(BindingOverrides::saved().size(), 2u);
    EXPECT_EQ(EffectivePath("Gameplay", "Undo", "<Keyboard>/#(Z)"), "<Keyboard>/#(Z)");
}

TEST_F(BindingOverridesTest, ChoicesAreSavedAtOnceAndAppliedInTheNextRunUntilReset) {
    BindingOverrides::Rebind(Entry("undo"), Column::Keyboard, "<Keyboard>/t");
    BindingOverrides::Rebind(Entry("hint"), Column::Pad, "<Gamepad>/buttonWest");
    Restart();
    EXPECT_EQ(EffectivePath("Gameplay", "Undo", "<Keyboard>/#(Z)"), "<Keyboard>/t");
    EXPECT_EQ(EffectivePath("PlayerAids", "Hint", "<Gamepad>/leftTrigger"), "<Gamepad>/buttonWest");

    BindingOverrides::ResetAll();
    EXPECT_EQ(EffectivePath("Gameplay", "Undo", "<Keyboard>/#(Z)"), "<Keyboard>/#(Z)");
    Restart();
    EXPECT_TRUE(BindingOverrides::saved().empty());
    EXPECT_EQ(EffectivePath("PlayerAids", "Hint", "<Gamepad>/leftTrigger"),
              "<Gamepad>/leftTrigger");
}

// A pad's own layout lays out the gamepad bindings it knows; a button the player chose stays.
TEST_F(BindingOverridesTest, APadLayoutLeavesAChosenButtonAlone) {
    BindingOverrides::Rebind(Entry("undo"), Column::Pad, "<Gamepad>/buttonWest");
    Engine::InputAction& undo = Action("Gameplay", "Undo");
    EXPECT_FALSE(InputManager::ChangeInputMapping(undo, "<Gamepad>/buttonSouth"));
    EXPECT_EQ(EffectivePath("Gameplay", "Undo", "<Gamepad>/buttonEast"), "<Gamepad>/buttonWest");
    EXPECT_TRUE(
        InputManager::ChangeInputMapping(Action("Gameplay", "Replay"), "<Gamepad>/buttonWest"));
}

TEST_F(BindingOverridesTest, ADamagedFileIsKeptAsideAndTheShippedKeysApply) {
    WriteFile("{\"Overrides\": [");
    Restart();
    EXPECT_TRUE(BindingOverrides::saved().empty());
    EXPECT_TRUE(fs::exists(folder / "bindings.json.damaged"));
    EXPECT_EQ(EffectivePath("Gameplay", "Undo", "<Keyboard>/#(Z)"), "<Keyboard>/#(Z)");
}

// Each bad entry is left out on its own; the good ones still apply.
TEST_F(BindingOverridesTest, ABadEntryIsLeftOutAndTheOthersApply) {
    WriteFile(R"json({"Overrides":[
        {"Action":"Gameplay/Teleport","Binding":"<Keyboard>/q","Path":"<Keyboard>/t"},
        {"Action":"Gameplay/Undo","Binding":"<Keyboard>/q","Path":"<Keyboard>/t"},
        {"Action":"UserInterface/Interact","Binding":"<Keyboard>/space","Path":"<Keyboard>/t"},
        {"Action":"Gameplay/Undo","Binding":"<Keyboard>/#(Z)","Path":"<Keyboard>/noSuchKey"},
        {"Action":"Gameplay/Undo","Binding":"<Keyboard>/#(Z)","Path":"<Gamepad>/buttonWest"},
        {"Action":"Gameplay/Undo","Binding":"<Gamepad>/buttonEast","Path":"<Gamepad>/leftStick"},
        {"Action":"PlayerAids/Hint","Binding":"<Keyboard>/#(H)","Path":"<Keyboard>/a"},
        {"Action":"Gameplay/Replay","Binding":"<Keyboard>/#(R)"},
        42,
        {"Action":"Gameplay/Undo","Binding":"<Keyboard>/#(Z)","Path":"<Keyboard>/t"}
    ]})json");
    Restart();
    ASSERT_EQ(BindingOverrides::saved().size(), 1u);
    EXPECT_EQ(EffectivePath("Gameplay", "Undo", "<Keyboard>/#(Z)"), "<Keyboard>/t");
    EXPECT_EQ(EffectivePath("PlayerAids", "Hint", "<Keyboard>/#(H)"), "<Keyboard>/#(H)");
    EXPECT_EQ(EffectivePath("UserInterface", "Interact", "<Keyboard>/space"), "<Keyboard>/space");
    EXPECT_FALSE(fs::exists(folder / "bindings.json.damaged"));

    // The next save keeps the entries for bindings this game does not have, and only those.
    BindingOverrides::Rebind(Entry("redo"), Column::Keyboard, "<Keyboard>/u");
    std::stringstream file;
    file << std::ifstream(folder / BindingOverrides::kFileName).rdbuf();
    std::vector<BindingOverrides::Saved> written;
    std::string reason;
    ASSERT_TRUE(BindingOverrides::Parse(file.str(), written, reason)) << reason;
    std::vector<std::string> actions;
    for (const auto& w : written) actions.push_back(w.binding.action + " " + w.binding.path);
    EXPECT_EQ(actions, (std::vector<std::string>{
                           "Gameplay/Undo <Keyboard>/#(Z)", "PlayerAids/Redo <Keyboard>/#(Y)",
                           "Gameplay/Teleport <Keyboard>/q", "Gameplay/Undo <Keyboard>/q"}));
}

TEST(BindingOverridesNames, APathReadsAsThePlayerKnowsTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Keyboard>/#(Z)", "Z"},
        {"<Keyboard>/w", "W"},
        {"<Keyboard>/upArrow", "Up arrow"},
        {"<Keyboard>/space", "Space"},
        {"<Keyboard>/digit1", "1"},
        {"<Keyboard>/f11", "F11"},
        {"<Keyboard>/semicolon", ";"},
        {"<Keyboard>/numpad4", "Numpad4"},
        {"<Gamepad>/buttonSouth", "South button"},
        {"<Gamepad>/dpad/up", "D-pad up"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(BindingOverrides::Describe(path, nullptr), name) << path;
    // Escape cancels the choice and is never offered; stick directions are no buttons.
    EXPECT_FALSE(BindingOverrides::PathForKey(Engine::Key::Escape));
    EXPECT_EQ(BindingOverrides::PathForKey(Engine::Key::T), "<Keyboard>/t");
    EXPECT_FALSE(BindingOverrides::PathForPadControl("leftStick/up"));
    EXPECT_EQ(BindingOverrides::PathForPadControl("buttonwest"), "<Gamepad>/buttonWest");
}

}  // namespace
}  // namespace Zentrel
