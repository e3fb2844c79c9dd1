#include "app/WindowGame.h"

#include "app/LevelGenerator.h"
#include "app/WindowScreenshot.h"
#include "headless/GameStateReport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/AssetError.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PageHost.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "game/board/GameLevel.h"
#include "game/board/LevelGameBuilder.h"
#include "game/board/ShareCode.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/GameContent.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputMaster.h"
#include "game/sandbox/EditedLevel.h"
#include "game/scene/GameScene.h"
#include "game/scene/SplashScene.h"
#include "game/services/AchievementManager.h"
#include "game/services/DiscordManager.h"
#include "game/services/LevelRecords.h"
#include "game/services/OwnLevels.h"
#include "game/services/PackLibrary.h"
#include "game/services/SaveManager.h"
#include "game/state/PlayerOptions.h"

namespace Zentrel::App {

int WindowGame::Run(const CommandLine& cl, std::ostream& err) {
    cl.ApplyPlayerOptions();
    GameContent content;
    DiscordManager::Settings presence;
    WindowScreenshot::Texts screenshotTexts;
    try {
        content.Load(GameContent::DefaultAssetDir());
        presence = DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile());
        screenshotTexts = WindowScreenshot::Texts::Load(WindowScreenshot::Texts::DefaultFile());
        // Endless play and the day's level, from the main menu.
        LevelGenerator::InstallInGame(content.assetDir);
    } catch (const std::exception& e) {
        err << "zentrel: " << e.what() << "\n";
        return 2;
    }
    // --edit opens the editor at the first game scene, on the level file when one is given.
    std::optional<GameLevel> editLevel;
    if (cl.editFile) {
        std::string why;
        editLevel = GameLevel::Load(*cl.editFile, why);
        if (!editLevel) {
            err << "zentrel: " << why << "\n";
            return 2;
        }
    }
    // The action asset is read at the end of the splash; a broken one is told before a window
    // opens rather than after.
    try {
        InputMaster::Check(InputMaster::DefaultAssetPath());
    } catch (const Engine::AssetError& e) {
        err << "zentrel: " << e.what() << "\n";
        return 2;
    }
    std::string folderError;
    const std::filesystem::path folder =
        Engine::PreferencesStore::ResolveFolder(cl.dataDir, &folderError);
    if (folder.empty()) {
        if (cl.dataDir) {
            err << "zentrel: --data-dir " << *cl.dataDir << ": " << folderError << "\n";
            return 2;
        }
        err << "zentrel: warning: " << folderError
            << "; settings and progress of this run will not be kept\n";
    }
    // Before anything reads the folder: a second game on it must not tidy or replace its files.
    SaveManager::ClaimDataFolder(folder);
    Engine::PreferencesStore store;
    store.Open(folder);
    SaveManager::Init(store);
    PlayerOptions::Load(store);
    AchievementManager::OpenDefault(store.FilePath().parent_path());
    LevelRecords::Open(store.FilePath().parent_path());
    BindingOverrides::Open(store.FilePath().parent_path());
    OwnLevels::Open(store.FilePath().parent_path());
    PackLibrary::Open(store.FilePath().parent_path());
    // A pack given on the command line is listed with the packs of the data folder.
    if (cl.pack) PackLibrary::AddFile(*cl.pack);
    // Played from memory even when it cannot be saved.
    if (cl.level) SaveManager::SetCurrentLevel(*cl.level);

    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // SDL would fall back to an invisible driver; a player without a display should hear why.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        err << "zentrel: no display to open a window on; \"zentrel play\" and "
               "\"zentrel screenshot\" run without one (see --help).\n";
        SaveManager::Detach();
        PlayerOptions::Detach();
        return 1;
    }
    Engine::SdlWindow window;
    Engine::SdlWindow::Settings settings;
    settings.fullscreen = !cl.windowed && PlayerOptions::fullScreen();
    settings.gpu = !cl.softwareRenderer;
    std::string error;
    if (!window.Open(settings, error)) {
        err << "zentrel: " << error
            << "; \"zentrel play\" and \"zentrel screenshot\" run without one.\n";
        SaveManager::Detach();
        PlayerOptions::Detach();
        return 1;
    }
    if (const Engine::Sprite* icon = window.atlas().Find("app_icon"))
        window.SetIcon(window.atlas().LevelPixels(*icon, 0));
    Engine::SdlFont fonts;
    if (fonts.OpenDefault(error))
        window.SetFontRasterizer(&fonts);
    else
        err << "zentrel: text will not show: " << error << "\n";
    // The sound device opens after the first frame is on screen: the splash is silent, and
    // opening it can take a tenth of a second.
    Engine::SdlAudioDevice audio;
    bool audioTried = false;

    Engine::InputSystem input;
    Engine::SdlInput sdlInput(input);
    sdlInput.Init();
    sdlInput.SetWindow(window.sdlWindow());

    Engine::SdlPlatform platform(window);
    Engine::Application::SetPlatform(&platform);
    Engine::Runtime& runtime = Engine::Runtime::Get();
    runtime.Reset();
    Engine::Camera::screenSize = window.DrawableSize();
    Engine::SceneManager::Register(
        SplashScene::kSceneIndex, "Splash",
        [&input, &presence](Engine::Scene& s) { SplashScene::Build(s, input, &presence); });
    bool startInEditor = cl.edit;
    // A page opened on a level's link starts on that level, in play or in the editor; a damaged
    // code is told on the page and the game opens as it would without it.
    std::optional<GameLevel> linkLevel;
    if (auto link = Engine::PageHost::Link()) {
        std::string why;
        if (auto level = ShareCode::Decode(link->code, why)) {
            if (link->edit) {
                startInEditor = true;
                editLevel = std::move(level);
            } else {
                linkLevel = std::move(level);
            }
        } else {
            Engine::PageHost::Say("The level of this link cannot be opened: " + why + ".");
        }
    }
    Engine::SceneManager::Register(
        GameScene::kSceneIndex, "Game",
        [&content, &startInEditor, &editLevel, &linkLevel](Engine::Scene& s) {
            GameScene::Build(s, content, std::exchange(linkLevel, std::nullopt));
            if (!startInEditor) return;
            startInEditor = false;
            GameScene::StartInEditor(editLevel);
        });
    // The art was drawn in the palette of the start; a palette chosen in the settings redraws it.
    PlayerOptions::TakePaletteChange();
    runtime.SetRenderHook([&window] {
        if (PlayerOptions::TakePaletteChange()) window.RedrawArt();
        window.RenderFrame(Engine::Runtime::scene());
    });
    Engine::SceneManager::LoadSceneNow(SplashScene::kSceneIndex);

    // The page around a browser's game reads the same state as the play command prints.
    Engine::PageHost::SetStateReader(
        [] { return GameStateReport::Json(GameStateReport::IsSettled()); });
    Engine::PageHost::SetReadyReader([] {
        return Engine::SceneManager::ActiveSceneIndex() == GameScene::kSceneIndex &&
               GameStateReport::IsSettled();
    });

    int status = 0;
    int presented = 0;
    auto last = std::chrono::steady_clock::now();
    Engine::PageHost::RunFrames([&] {
        if (window.closeRequested() || Engine::Application::quitRequested() ||
            runtime.quitRequested())
            return false;
        try {
            // Hidden or minimised, the window draws nothing and the game waits on its events;
            // it goes on where it was when the window comes back. A page never waits: the
            // browser stops its frames while it is hidden.
            bool awake = true;
            if (!Engine::PageHost::InBrowser() &&
                Engine::SdlEvents::SleepWhileHidden(window, sdlInput, awake)) {
                if (!awake) Engine::Application::Quit();
                last = std::chrono::steady_clock::now();
                return true;
            }
            const bool running =
                Engine::SdlEvents::Pump(window, sdlInput, [&](Engine::SdlEvents::WindowKey key) {
                    using Key = Engine::SdlEvents::WindowKey;
                    if (key == Key::ToggleFullscreen)
                        PlayerOptions::SwitchFullScreen();
                    else if (key == Key::Screenshot)
                        WindowScreenshot::Save(window, screenshotTexts, std::getenv,
                                               std::time(nullptr), std::cout, err);
                    else
                        Engine::Application::Quit();
                });
            if (!running) Engine::Application::Quit();
            Engine::Camera::screenSize = window.DrawableSize();
            window.SetVSync(Engine::Application::vSyncCount > 0);
            auto now = std::chrono::steady_clock::now();
            float frame = std::chrono::duration<float>(now - last).count();
            last = now;
            runtime.Step(frame);
            if (cl.frames && ++presented >= *cl.frames) return false;
            if (!audioTried) {
                audioTried = true;
                if (audio.Open(error)) {
                    Engine::AudioDevice::SetCurrent(&audio);
                } else {
                    // The game plays on in silence; only the development log says why.
                    Engine::Log::Write(Engine::Log::Level::Info,
                                       "no sound device (" + error + "); the game runs silent");
                }
            }
        } catch (const Engine::AssetError& e) {
            err << "zentrel: " << e.what() << "\n";
            status = 2;
            return false;
        } catch (const LevelLoadError& e) {
            err << "zentrel: " << e.what() << "\n";
            status = 2;
            return false;
        }
        return true;
    });
    // Progress and options (full screen included) are written at every change, so every way out
    // (close button, Ctrl+Q, the menu's quit) leaves nothing to save but a level being drawn.
    EditedLevel::Keep();
    OwnLevels::Close();
    PackLibrary::Close();
    runtime.Reset();
    Engine::Application::SetPlatform(nullptr);
    Engine::AudioDevice::SetCurrent(nullptr);
    SaveManager::Detach();
    PlayerOptions::Detach();
    BindingOverrides::Close();
    AchievementManager::SetStore(nullptr);
    SaveManager::ReleaseDataFolder();
    EndlessPlay::SetMaker(nullptr);
    return status;
}

}  // namespace Zentrel::App
