#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestFolder.h"
#include "XvfbServer.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlNativeWindow.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "game/state/PlayerOptions.h"

namespace Zentrel {

namespace {

// The game's window on a 1920 x 1080 X server, switched as F11, Alt+Enter and the menu's button
// switch it, with no window manager and with the ones at hand.
class FullScreenWindowTest : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        Engine::Application::SetPlatform(nullptr);
        PlayerOptions::Reset();
        Engine::Runtime::Get().Reset();
        Engine::Camera::screenSize = {1920, 1080};
        if (!dir.empty()) std::filesystem::remove_all(dir);
        for (auto& [name, value] : oldEnv) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    void SetEnv(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        oldEnv.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    std::filesystem::path dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> oldEnv;
};

// Each switch ends with the window at the size it was meant to have, the drawing at that size, and
// the saved choice what the screen became.
TEST_P(FullScreenWindowTest, EachSwitchIsDrawnAtTheWindowsRealSizeAndSavedAsItCameOut) {
    Testing::XvfbServer server("1920x1080");
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb here";
    dir = Testing::MakeTestFolder("zentrel-fullscreen-window");
    if (GetParam() != "none" && !server.StartWindowManager(GetParam(), dir))
        GTEST_SKIP() << GetParam() << " is not installed or did not start (fonts?)";
    SetEnv("DISPLAY", server.display());
    SetEnv("SDL_VIDEODRIVER", "x11");
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler xlib;  // the system's X and GL libraries keep a few allocations
#endif

    Engine::PreferencesStore store;
    store.Open(dir);
    PlayerOptions::Load(store);
    Engine::Runtime::Get().Reset();
    Engine::SdlWindow window;
    Engine::SdlWindow::Settings settings;  // as --windowed opens it: 1280 x 720
    settings.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(settings, error)) << error;
    Engine::SdlPlatform platform(window);
    Engine::Application::SetPlatform(&platform);

    auto settle = [&] {
        const uint64_t until = SDL_GetTicks64() + 300;
        while (SDL_GetTicks64() < until) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) window.HandleEvent(e);
            SDL_Delay(10);
        }
    };
    settle();
    for (const bool fullScreen : {true, false, true}) {
        SCOPED_TRACE(fullScreen);
        PlayerOptions::SwitchFullScreen();
        settle();
        const Engine::Vec2 want = fullScreen ? Engine::Vec2{1920, 1080} : Engine::Vec2{1280, 720};
        Engine::SdlNativeWindow::Rect real;
        ASSERT_TRUE(Engine::SdlNativeWindow::Bounds(window.sdlWindow(), real));
        EXPECT_EQ(Engine::Vec2(static_cast<float>(real.width), static_cast<float>(real.height)),
                  want);
        if (fullScreen) {  // over the display, not only as large
            EXPECT_EQ(real.x, 0);
            EXPECT_EQ(real.y, 0);
        }
        EXPECT_EQ(window.DrawableSize(), want);
        EXPECT_EQ(Engine::Camera::screenSize, want);
        EXPECT_EQ(Engine::Application::fullScreen(), fullScreen);
        Engine::PreferencesStore reread;
        reread.Open(dir);
        EXPECT_EQ(reread.GetBool("FullScreen", !fullScreen), fullScreen);
    }
    Engine::Application::SetPlatform(nullptr);
    window.Close();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FullScreenWindowTest,
                         ::testing::Values("none", "twm", "openbox"),
                         [](const auto& info) { return info.param; });

}  // namespace

}  // namespace Zentrel
