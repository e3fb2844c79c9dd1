#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestFolder.h"
#include "TokenPlay.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/input/BindingOverrides.h"
#include "game/menus/AreaSettings.h"
#include "game/menus/GameButtonMenu.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButton.h"
#include "game/menus/UIManager.h"
#include "game/state/PlayerOptions.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game played headless on a data folder of its own, as a player plays it: the settings page
// is opened from the menu's top row and its lines are clicked or reached by keys.
class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override { dir = Testing::MakeTestFolder("zentrel-settings"); }
    void TearDown() override {
        game.reset();
        PlayerOptions::Reset();
        fs::remove_all(dir);
    }

    // A new run of the game on the same folder, with the tokens played; answers its state.
    json Run(const std::string& tokens) {
        game.reset();
        game = std::make_unique<HeadlessGame>(GameContent::Shipped(), dir, std::nullopt, 1);
        return Play(tokens);
    }
    json Play(const std::string& tokens) {
        Zentrel::Testing::PlayTokens(*game, tokens);
        return json::parse(game->StateJson(true));
    }

    static json Characters(const json& state) { return state["characters"]; }

    fs::path dir;
    std::unique_ptr<HeadlessGame> game;
};

constexpr const char* kOpen = "menu,click:settings";

// Undo moved from Z to T: T undoes and Z does nothing, in this run and in the next.
TEST_F(SettingsPageTest, ARebindingActsAtOnceAndSurvivesARestart) {
    const json start = Run("");
    json s = Play(std::string(kOpen) + ",click:rebind:undo,key:t");
    ASSERT_EQ(s["options"]["bindings"].size(), 1u);
    EXPECT_EQ(s["options"]["bindings"][0]["path"], "<Keyboard>/t");

    s = Run("left,key:t");
    EXPECT_EQ(Characters(s), Characters(start)) << "T undoes the move";
    ASSERT_NE(Characters(Run("left")), Characters(start)) << "the move must move something";
    s = Play("left,key:z");
    EXPECT_NE(Characters(s), Characters(start)) << "Z no longer undoes";
    EXPECT_EQ(s["options"]["bindings"][0]["path"], "<Keyboard>/t");

    // The reset line puts Z back, for the next run too.
    Play(std::string(kOpen) + ",click:rebind:reset");
    s = Run("left,key:z");
    EXPECT_EQ(Characters(s), Characters(start));
    EXPECT_TRUE(s["options"]["bindings"].empty());
}

// While the page waits, the keys pressed act on nothing else: Escape gives up without closing the
// menu, a key in use is refused and the page keeps waiting, and a pad button binds the pad.
TEST_F(SettingsPageTest, WaitingForAKeyCancelsRefusesAndTakesPadButtons) {
    json s = Run(std::string(kOpen) + ",click:rebind:undo,menu");
    EXPECT_EQ(s["context"], "UIContext");
    EXPECT_TRUE(s["options"]["bindings"].empty());
    ASSERT_NE(Engine::Runtime::scene().FindObjectOfType<AreaSettings>(), nullptr);
    EXPECT_EQ(Engine::Runtime::scene().FindObjectOfType<AreaSettings>()->capturing(), nullptr);

    s = Play("click:rebind:undo,key:a");
    EXPECT_TRUE(s["options"]["bindings"].empty());
    EXPECT_NE(Engine::Runtime::scene().FindObjectOfType<AreaSettings>()->capturing(), nullptr);
    s = Play("key:t");
    ASSERT_EQ(s["options"]["bindings"].size(), 1u);

    s = Play("click:rebind:hint,pad:buttonWest");
    ASSERT_EQ(s["options"]["bindings"].size(), 2u);
    EXPECT_EQ(s["options"]["bindings"][1]["binding"], "<Gamepad>/leftTrigger");
    EXPECT_EQ(s["options"]["bindings"][1]["path"], "<Gamepad>/buttonWest");
    // The menu still closes with Escape afterwards: its actions came back.
    s = Play("menu");
    EXPECT_EQ(s["context"], "GameContext");
}

// The options change at once, are saved beside the other keys, and step round.
TEST_F(SettingsPageTest, TheOptionsTakeEffectAtOnceAndAreSaved) {
    json s =
        Run(std::string(kOpen) + ",click:setting:palette,click:setting:motion,click:setting:scale");
    EXPECT_EQ(s["options"]["palette"], "colourblind");
    EXPECT_EQ(s["options"]["reducedMotion"], true);
    EXPECT_EQ(s["options"]["uiScale"], 1.25);
    {
        Engine::PreferencesStore store;
        store.Open(dir);
        EXPECT_EQ(store.GetInt(PlayerOptions::kPaletteKey, 0), 1);
        EXPECT_EQ(store.GetInt(PlayerOptions::kUiScaleKey, 0), 125);
    }
    s = Run(std::string(kOpen) +
            ",click:setting:scale,click:setting:scale,click:setting:scale,click:setting:scale");
    EXPECT_EQ(s["options"]["uiScale"], 1.0) << "past 2 the scale starts again at 1";
    EXPECT_EQ(s["options"]["palette"], "colourblind");
}

// Keys reach the page as they reach the rest of the menu: along the top row to the gear, confirm
// opens the page on its first line, down and left or right change a line, Escape closes all.
TEST_F(SettingsPageTest, KeysOpenThePageAndWalkItsLines) {
    json s = Run("menu");
    for (int i = 0; i < 8 && s["selected"] != "settings"; ++i) s = Play("right");
    ASSERT_EQ(s["selected"], "settings");
    s = Play("submit");
    EXPECT_EQ(s["selected"], "setting:palette");
    s = Play("down,down,right");
    EXPECT_EQ(s["selected"], "setting:scale");
    EXPECT_EQ(s["options"]["uiScale"], 1.25);
    s = Play("left,left");
    EXPECT_EQ(s["options"]["uiScale"], 2.0) << "left from 1 goes round to 2";
    // Down through the keys: the page scrolls to keep the line in view at this scale.
    for (int i = 0; i < 5; ++i) s = Play("down");
    EXPECT_EQ(s["selected"], "rebind:undo");
    s = Play("submit,key:t");
    ASSERT_EQ(s["options"]["bindings"].size(), 1u);
    s = Play("menu");
    EXPECT_EQ(s["context"], "GameContext");
    EXPECT_FALSE(AreaSettings::menuOpened);
}

// A new UI scale lays the page and the top row out again under a pointer at rest. Keys keep the
// highlight on the line they changed (the pointer was left on the gear, which moves), and a click
// on the scale line leaves the pointer on that line, so that a second click there steps it again.
TEST_F(SettingsPageTest, TheLineUsedKeepsTheHighlightAndThePointerAcrossANewScale) {
    json s = Run(std::string(kOpen) + ",down,down,down,right");
    EXPECT_EQ(s["selected"], "setting:scale");
    EXPECT_EQ(s["options"]["uiScale"], 1.25);
    s = Play("right");
    EXPECT_EQ(s["selected"], "setting:scale");
    EXPECT_EQ(s["options"]["uiScale"], 1.5) << "the second right steps the scale again";
    int lit = 0;
    for (auto* b : Engine::Runtime::scene().FindObjectsOfType<ComponentButton>())
        if (b->isHovering && dynamic_cast<MenuButton*>(b)) ++lit;
    EXPECT_EQ(lit, 1) << "one line looks selected";

    // At a few window shapes, from 1 to 1.25 and from 1.5 to 1.75.
    const Engine::Vec2 was = Engine::Camera::screenSize;
    for (Engine::Vec2 screen : {Engine::Vec2{1920, 1080}, {1280, 720}, {1400, 1050}, {1024, 768}})
        for (int before : {0, 2}) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " after " +
                         std::to_string(before));
            PlayerOptions::Reset();
            Engine::Camera::screenSize = screen;
            s = Run(std::string(kOpen));
            for (int i = 0; i < before; ++i) s = Play("click:setting:scale");
            // A frame more, for the pointer to meet the new layout.
            s = Play("click:setting:scale,wait:0.1");
            Engine::Component* under = Engine::EventSystem::Get().hovered();
            ASSERT_NE(under, nullptr);
            EXPECT_EQ(under->gameObject().name, "SettingScale");
            EXPECT_EQ(s["selected"], "setting:scale");
            EXPECT_EQ(s["options"]["reducedMotion"], false);
        }
    Engine::Camera::screenSize = was;
}

// The page hangs under the menu's bar in one place for a UI scale, however it was reached and
// whether the scale was chosen before or while it is open; the level select it would half cover
// folds away meanwhile and comes back when the page closes.
TEST_F(SettingsPageTest, ThePageHangsUnderTheBarAndTheLevelSelectMakesRoom) {
    struct Place {
        float x, y, scale;
    };
    auto place = [](const char* why) {
        SCOPED_TRACE(why);
        AreaSettings* page = Engine::Runtime::scene().FindObjectOfType<AreaSettings>();
        LayerMenu* menu = UIManager::instance->menuLayer.Get();
        EXPECT_TRUE(AreaSettings::menuOpened);
        const Engine::RectTransform& panel = *page->settingsMenu;
        const Engine::RectTransform& bar = *menu->menuButton->rectTransform;
        const Engine::Vec2 size = panel.canvas()->size();
        // The page's top edge stands below the bar's bottom edge.
        const float barBottom = bar.LocalToCanvas(size).Apply(bar.RectIn(size).min).y;
        const float top = panel.LocalToCanvas(size).Apply(panel.RectIn(size).max).y;
        EXPECT_LT(top, barBottom);
        EXPECT_EQ(menu->levelSelectArea->sizeDelta.x, 0) << "the level select folded";
        for (auto& b : menu->levelButtons) EXPECT_EQ(b->transform().localScale().x, 0);
        return Place{panel.anchoredPosition.x, panel.anchoredPosition.y,
                     panel.transform().localScale().x};
    };
    auto same = [](Place a, Place b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.scale, b.scale, 1e-4f);
    };
    for (float scale : {1.25f, 2.0f}) {
        SCOPED_TRACE(scale);
        PlayerOptions::Reset();
        PlayerOptions::Override(std::nullopt, false, scale);
        Run(kOpen);
        const Place opened = place("opened at the scale by the pointer");
        Play("menu");
        json s = Play("menu");
        ASSERT_EQ(s["context"], "UIContext");
        for (int i = 0; i < 12 && s["selected"] != "settings"; ++i) s = Play("right");
        ASSERT_EQ(s["selected"], "settings");
        Play("submit");
        same(place("opened by keys"), opened);
        // Closed, the level select is back at its size.
        Play("click:settings");
        EXPECT_EQ(UIManager::instance->menuLayer->levelSelectArea->sizeDelta,
                  LayerMenu::openedlevelSelectSize);
        PlayerOptions::Reset();
        s = Run(kOpen);
        for (int i = 0; i < 5 && s["options"]["uiScale"] != scale; ++i)
            s = Play("click:setting:scale,wait:0.1");
        ASSERT_EQ(s["options"]["uiScale"], scale);
        same(place("the scale chosen on the open page"), opened);
    }
}

TEST_F(SettingsPageTest, ADamagedBindingsFileLeavesTheShippedKeysAndTheRest) {
    Run("menu,click:music");
    std::ofstream(dir / BindingOverrides::kFileName) << "not json";
    const json s = Run("");
    EXPECT_TRUE(s["options"]["bindings"].empty());
    EXPECT_EQ(s["settings"]["musicStatus"], 0);
    EXPECT_TRUE(fs::exists(dir / "bindings.json.damaged"));
}

}  // namespace
}  // namespace Zentrel::App
