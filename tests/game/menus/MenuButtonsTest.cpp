#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "game/input/InputContext.h"
#include "game/menus/AchButtonAchievement.h"
#include "game/menus/AreaAchievement.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButtonAchievements.h"
#include "game/menus/MenuButtonFullScreen.h"
#include "game/menus/MenuButtonMusic.h"
#include "game/menus/MenuButtonSound.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Grayscale.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/AchievementManager.h"
#include "game/services/LocalAchievementStore.h"
#include "game/services/SaveManager.h"
#include "game/state/PlayerOptions.h"
#include "headless/HeadlessGame.h"

namespace Zentrel {

namespace {

// The game with its menu open, its buttons clicked through the pointer as a player clicks them.
class MenuButtonsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = App::HeadlessGame::kFrame;

    void SetUp() override {
        dir = Testing::MakeTestFolder("zentrel-menu-buttons");
        content.Load(GameContent::DefaultAssetDir());
        AchievementManager::SetStore(std::make_unique<LocalAchievementStore>(
            dir, AchievementCatalogue::Load(AchievementCatalogue::DefaultFile())));
        AchievementManager::Achieve(12);  // earned in an earlier run
    }
    void TearDown() override {
        game.reset();
        AchievementManager::SetStore(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Start() {
        game = std::make_unique<App::HeadlessGame>(content, dir, std::nullopt);
        game->Menu();
        game->Settle();
        ASSERT_TRUE(UIManager::instance->menuLayer->IsOpen());
    }
    void Click(const std::string& name) {
        std::string warning;
        ASSERT_TRUE(game->Click(name, 0, &warning)) << warning;
    }
    template <class B>
    B& Button() {
        return *Engine::Runtime::scene().FindObjectOfType<B>();
    }
    float MusicDecibels() const {
        float db = 0;
        EXPECT_TRUE(AudioManager::instance->audioMixer->GetFloat("MusicValue", db));
        return db;
    }

    std::filesystem::path dir;
    GameContent content;
    std::unique_ptr<App::HeadlessGame> game;
};

}  // namespace

TEST_F(MenuButtonsTest, TheMusicStepsFullOffLowFullSavedAndFadedOnTheMixer) {
    Start();
    // The icon's look per level: the right note's x, the beam's x scale, the bar's width.
    struct Step {
        int saved;
        float decibels;
        float noteX, beamScale, barWidth;
    };
    const Step steps[] = {
        {0, -80, 24, 1, 108}, {1, 20 * std::log10(0.25f), -2, 0, 0}, {2, 0, 24, 1, 0}};
    auto& music = Button<MenuButtonMusic>();
    float before = MusicDecibels();
    for (const Step& s : steps) {
        Click("music");
        EXPECT_EQ(SaveManager::GetMusicStatus(), s.saved);
        game->StepFor(0.25f);  // halfway through the half-second fade
        const float mid = MusicDecibels();
        EXPECT_GT(std::abs(mid - before), 0.5f);
        EXPECT_GT(std::abs(mid - s.decibels), 0.5f);
        game->StepFor(0.3f);
        EXPECT_NEAR(MusicDecibels(), s.decibels, 1e-3f);
        EXPECT_NEAR(music.visualObjects[1]->anchoredPosition.x, s.noteX, 1e-3f);
        EXPECT_NEAR(music.visualObjects[2]->transform().localScale().x, s.beamScale, 1e-3f);
        EXPECT_NEAR(music.visualObjects[4]->sizeDelta.x, s.barWidth, 1e-3f);
        before = s.decibels;
    }
    // The file holds the key under its name, as the next start reads it.
    Engine::PreferencesStore reread;
    reread.Open(dir);
    EXPECT_EQ(reread.GetInt("MusicStatus", -1), 2);
}

TEST_F(MenuButtonsTest, MusicLeftOffForTwoSecondsEarnsItsAchievementOnceAndOnAgainNothing) {
    Start();
    AchievementManager::ClearReported();
    Click("music");  // off
    game->StepFor(1.9f);
    EXPECT_TRUE(AchievementManager::reported().empty());
    game->StepFor(0.2f);
    EXPECT_EQ(AchievementManager::reported(), std::vector<int>{12});
    game->StepFor(3);
    EXPECT_EQ(AchievementManager::reported(), std::vector<int>{12});

    Click("music");  // low
    Click("music");  // full
    AchievementManager::ClearReported();
    Click("music");  // off again, and on within the two seconds
    game->StepFor(1);
    Click("music");
    game->StepFor(2);
    EXPECT_TRUE(AchievementManager::reported().empty());
}

TEST_F(MenuButtonsTest, APressOnTheSoundButtonLetGoOffItChangesNothing) {
    Start();
    Click("sound");  // off
    Click("sound");  // low
    ASSERT_EQ(SaveManager::GetSoundStatus(), 1);
    game->StepFor(0.3f);
    auto& sound = Button<MenuButtonSound>();
    Engine::RectTransform& wave = *sound.visualObjects[1];
    ASSERT_NEAR(wave.anchoredPosition.x, 27.5f, 1e-3f);

    // As the pointer does it: press on the button, slide off, let go.
    sound.OnEnter();
    sound.OnDown();
    game->StepFor(0.15f);
    EXPECT_NEAR(wave.anchoredPosition.x, -12, 1e-3f);  // the preview folds the wave in
    EXPECT_NEAR(wave.transform().localScale().x, 0, 1e-3f);
    sound.OnExit();
    sound.OnUp();
    game->StepFor(0.3f);
    EXPECT_EQ(SaveManager::GetSoundStatus(), 1);
    EXPECT_NEAR(wave.anchoredPosition.x, 27.5f, 1e-3f);
    EXPECT_NEAR(wave.transform().localScale().x, 1, 1e-3f);
    EXPECT_NEAR(sound.visualObjects[2]->transform().localScale().x, 0, 1e-3f);
}

TEST_F(MenuButtonsTest, FullScreenGoesToATwoThirdsWindowAndBackWithTheArrowsTurned) {
    Start();
    Engine::HeadlessPlatform& display = Engine::Application::headless();
    ASSERT_TRUE(display.fullScreen);
    auto& button = Button<MenuButtonFullScreen>();
    auto angle = [&](size_t i) {
        return button.visualObjects[i]->transform().localEulerAngles().z;
    };
    EXPECT_NEAR(angle(0), 0, 1e-3f);  // inwards: leave full screen
    EXPECT_NEAR(angle(3), 180, 1e-3f);

    Click("fullscreen");
    EXPECT_FALSE(display.fullScreen);
    EXPECT_EQ(display.window, (Engine::Resolution{1280, 720}));
    game->StepFor(0.3f);
    EXPECT_NEAR(std::fmod(angle(0) + 360, 360), 180, 1e-3f);  // outwards: enter it
    EXPECT_NEAR(std::fmod(angle(1) + 360, 360), 90, 1e-3f);
    EXPECT_NEAR(button.visualObjects[0]->anchoredPosition.x, -MenuButtonFullScreen::normalPos,
                1e-3f);

    Click("fullscreen");
    EXPECT_TRUE(display.fullScreen);
    EXPECT_EQ(display.window, (Engine::Resolution{1920, 1080}));
    game->StepFor(0.3f);

    // Pressed and let go off the button: the arrows come back, the screen stays.
    button.OnEnter();
    button.OnDown();
    game->StepFor(0.15f);
    EXPECT_NEAR(button.visualObjects[3]->anchoredPosition.x, MenuButtonFullScreen::clickedPos,
                1e-3f);
    button.OnExit();
    button.OnUp();
    game->StepFor(0.15f);
    EXPECT_NEAR(button.visualObjects[3]->anchoredPosition.x, MenuButtonFullScreen::normalPos,
                1e-3f);
    EXPECT_TRUE(display.fullScreen);
}

// The button, F11 and Alt+Enter switch alike: each switch is saved as it came out, and the icon
// shows the screen as it is, also after a switch from the keys or one the display refused.
TEST_F(MenuButtonsTest, EverySwitchIsSavedAsItCameOutAndTheIconShowsTheScreenAsItIs) {
    Start();
    Engine::HeadlessPlatform& display = Engine::Application::headless();
    auto& button = Button<MenuButtonFullScreen>();
    auto showsFullScreen = [&] {  // inwards arrows: element 0 at 0 degrees
        const float a =
            std::fmod(button.visualObjects[0]->transform().localEulerAngles().z + 360, 360);
        EXPECT_TRUE(std::abs(a) < 1e-2f || std::abs(a - 180) < 1e-2f || std::abs(a - 360) < 1e-2f)
            << a;
        return std::abs(a - 180) > 1;
    };
    auto saved = [&] {
        Engine::PreferencesStore reread;
        reread.Open(dir);
        return reread.GetBool("FullScreen", true);
    };
    struct Step {
        const char* how;
        bool refused;
        bool fullScreen;
    };
    const Step steps[] = {{"button", false, false}, {"keys", false, true}, {"keys", false, false},
                          {"button", true, false},  {"keys", true, false}, {"button", false, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.how) + (step.refused ? " refused" : ""));
        display.refusesFullScreen = step.refused;
        if (std::string(step.how) == "button")
            Click("fullscreen");
        else
            PlayerOptions::SwitchFullScreen();  // what F11 and Alt+Enter call
        game->StepFor(0.5f);
        EXPECT_EQ(display.fullScreen, step.fullScreen);
        EXPECT_EQ(saved(), step.fullScreen);
        EXPECT_EQ(PlayerOptions::fullScreen(), step.fullScreen);
        EXPECT_EQ(showsFullScreen(), step.fullScreen);
    }
}

TEST_F(MenuButtonsTest, CloseQuitsOnceAfterItsDelayAndTheLinkIsRecordedNeverOpened) {
    Start();
    AchievementManager::ClearReported();
    Click("discord");
    EXPECT_EQ(AchievementManager::reported(), std::vector<int>{14});
    EXPECT_TRUE(Engine::Application::headless().openedUrls.empty());  // no link is set
    game.reset();
    content.scene.menu.communityLink = "https://example.org/invite";
    Start();
    Click("discord");
    EXPECT_EQ(Engine::Application::headless().openedUrls,
              std::vector<std::string>{"https://example.org/invite"});

    Click("music");  // something saved before the quit
    EXPECT_FALSE(Engine::Application::quitRequested());
    Click("close");
    EXPECT_FALSE(Engine::Application::quitRequested());  // not yet: 0.075 s after the click
    EXPECT_FALSE(game->IsSettled());
    game->Settle();
    EXPECT_TRUE(Engine::Application::quitRequested());
    Engine::PreferencesStore reread;
    reread.Open(dir);
    EXPECT_EQ(reread.GetInt("MusicStatus", -1), 0);
}

TEST_F(MenuButtonsTest, ThePanelShowsTheStoreAndFoldsWithTheMenu) {
    Start();
    auto& button = Button<MenuButtonAchievements>();
    AreaAchievement& area = *button.areaAchievement;
    ASSERT_EQ(area.allAchievements.size(), 11u);
    EXPECT_EQ(area.achievementsMenu->sizeDelta.y, 0);

    Click("achievements");
    EXPECT_TRUE(AreaAchievement::menuOpened);
    EXPECT_TRUE(UIManager::isMenuMoving);
    // Under the button, wherever the row puts it.
    const Engine::Canvas& canvas = *button.canvas;
    EXPECT_NEAR(area.achievementsMenu->anchoredPosition.x,
                button.rectTransform->CanvasPosition().x - canvas.size().x / 2, 0.01f);
    // Rows pop in 0.1 s apart from 0.1 s: the first row has begun at 0.15 s, the second not.
    game->StepFor(0.15f - kFrame);
    EXPECT_GT(area.allAchievements[2]->transform().localScale().x, 0);
    EXPECT_EQ(area.allAchievements[3]->transform().localScale().x, 0);
    game->Settle();
    EXPECT_EQ(area.achievementsMenu->sizeDelta.y, AreaAchievement::largeSize);
    EXPECT_EQ(button.visualObjects[0]->gameObject().GetComponent<Engine::Image>()->sprite,
              button.cross);
    for (auto& tile : area.allAchievements) {
        const bool earned = tile->achievementName == "MusicOff";
        EXPECT_EQ(tile->locked(), !earned) << tile->achievementName;
        EXPECT_EQ(tile->grayscale->material()->intensity(), earned ? 0 : 1);
        EXPECT_EQ(tile->lockedImage->activeSelf(), !earned);
    }

    // A tile earned while the panel was away shows when it opens again; closing the main menu
    // folds the panel and brings the star back.
    Click("achievements");
    game->Settle();
    EXPECT_FALSE(AreaAchievement::menuOpened);
    AchievementManager::Achieve(14);
    Click("achievements");
    game->Settle();
    for (auto& tile : area.allAchievements) {
        if (tile->achievementName == "CommunityLink") {
            EXPECT_FALSE(tile->locked());
        }
    }
    game->Menu();
    game->Settle();
    EXPECT_FALSE(AreaAchievement::menuOpened);
    EXPECT_EQ(area.achievementsMenu->sizeDelta.y, 0);
    EXPECT_EQ(area.allAchievements[0]->transform().localScale().x, 0);
    EXPECT_EQ(button.visualObjects[0]->gameObject().GetComponent<Engine::Image>()->sprite,
              button.star);
    EXPECT_EQ(InputContextState::current, InputContext::GameContext);
}

}  // namespace Zentrel
