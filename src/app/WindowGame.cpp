#include "app/WindowGame.h"

#include "app/LevelGenerator.h"
#include "app/PicturesFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "game/board/GameLevel.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameScene.h"
#include "game/flow/PlayerOptions.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SplashScene.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputMaster.h"
#include "game/services/AchievementManager.h"
#include "game/services/DiscordManager.h"
#include "game/sandbox/EditedLevel.h"
#include "game/services/EndlessPlay.h"
#include "game/services/LevelRecords.h"
#include "game/services/OwnLevels.h"

namespace Zentrel::App {

namespace {

// F12: the frame on screen, into the pictures folder; the player is told where.
void SaveScreenshot(Engine::SdlWindow& window, std::ostream& err) {
    const std::filesystem::path folder = PicturesFolder::Find(std::getenv);
    std::error_code ec;
    if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
        err << "zentrel: no pictures folder for the screenshot"
            << (folder.empty() ? "" : " (" + folder.string() + ": " + ec.message() + ")") << "\n";
        return;
    }
    const std::filesystem::path file = PicturesFolder::NewFile(folder, std::time(nullptr));
    // The frame as shown, whichever way it was drawn (on the GPU the software target is unused).
    Engine::Bitmap picture;
    std::string error = "no frame is shown yet";
    if (window.ReadPicture(picture) && Engine::PngFile::Write(file.string(), picture, &error))
        std::cout << "zentrel: screenshot saved to " << file.string() << std::endl;
    else
        err << "zentrel: the screenshot was not saved: " << error << "\n";
}

}  // namespace

int WindowGame::Run(const CommandLine& cl, std::ostream& err) {
    cl.ApplyPlayerOptions();
    GameContent content;
    DiscordManager::Settings presence;
    try {
        content.Load(GameContent::DefaultAssetDir());
        presence = DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile());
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
    } catch (const InputAssetError& e) {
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
    Engine::PreferencesStore store;
    store.Open(folder);
    SaveManager::Init(store);
    PlayerOptions::Load(store);
    AchievementManager::OpenDefault(store.FilePath().parent_path());
    LevelRecords::Open(store.FilePath().parent_path());
    BindingOverrides::Open(store.FilePath().parent_path());
    OwnLevels::Open(store.FilePath().parent_path());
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
    Engine::SceneManager::Register(GameScene::kSceneIndex, "Game",
                                   [&content, &startInEditor, &editLevel](Engine::Scene& s) {
                                       GameScene::Build(s, content);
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

    int status = 0;
    int presented = 0;
    auto last = std::chrono::steady_clock::now();
    try {
        while (!window.closeRequested() && !Engine::Application::quitRequested() &&
               !runtime.quitRequested()) {
            const bool running =
                Engine::SdlEvents::Pump(window, sdlInput, [&](Engine::SdlEvents::WindowKey key) {
                    using Key = Engine::SdlEvents::WindowKey;
                    if (key == Key::ToggleFullscreen) {
                        Engine::Application::SetFullScreen(!window.fullscreen());
                        PlayerOptions::SetFullScreen(window.fullscreen());
                    } else if (key == Key::Screenshot)
                        SaveScreenshot(window, err);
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
            if (cl.frames && ++presented >= *cl.frames) break;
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
        }
    } catch (const InputAssetError& e) {
        err << "zentrel: " << e.what() << "\n";
        status = 2;
    } catch (const LevelLoadError& e) {
        err << "zentrel: " << e.what() << "\n";
        status = 2;
    }
    // Progress and options (full screen included) are written at every change, so every way out
    // (close button, Ctrl+Q, the menu's quit) leaves nothing to save but a level being drawn.
    EditedLevel::Keep();
    OwnLevels::Close();
    runtime.Reset();
    Engine::Application::SetPlatform(nullptr);
    Engine::AudioDevice::SetCurrent(nullptr);
    SaveManager::Detach();
    PlayerOptions::Detach();
    BindingOverrides::Close();
    AchievementManager::SetStore(nullptr);
    EndlessPlay::SetMaker(nullptr);
    return status;
}

}  // namespace Zentrel::App
