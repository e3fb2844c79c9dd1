#include <gtest/gtest.h>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "XvfbServer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlNativeWindow.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The window's events for a while, as the game's loop hands them over.
void Pump(SdlWindow& window, int milliseconds) {
    const uint64_t until = SDL_GetTicks64() + static_cast<uint64_t>(milliseconds);
    while (SDL_GetTicks64() < until) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) window.HandleEvent(e);
        SDL_Delay(10);
    }
}

// Where the X server has the window's drawing area: x, y, width, height.
std::vector<int> RealBounds(SdlWindow& window) {
    SdlNativeWindow::Rect r;
    EXPECT_TRUE(SdlNativeWindow::Bounds(window.sdlWindow(), r));
    return {r.x, r.y, r.width, r.height};
}

// A real window on an X server, switched to full screen and back with no window manager and with
// the ones at hand: whatever carries the switch out, the window ends at the display's size, the
// drawing is for the size the window really has, and fullscreen() says what came of it.
class SdlFullscreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SdlFullscreenTest, TheWindowCoversTheDisplayAndComesBackAndTheDrawingFollowsIt) {
    const std::string manager = GetParam();
    Zentrel::Testing::XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb here";
    const std::filesystem::path dir = Zentrel::Testing::MakeTestFolder("zentrel-fullscreen");
    if (manager != "none" && !server.StartWindowManager(manager, dir)) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << manager << " is not installed or did not start (fonts?)";
    }
    ScopedEnv display("DISPLAY", server.display());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler xlib;  // the system's X and GL libraries keep a few allocations
#endif
    Runtime::Get().Reset();
    SdlWindow window;
    SdlWindow::Settings settings;
    settings.width = 640;
    settings.height = 360;
    settings.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(settings, error)) << error;
    Pump(window, 300);
    EXPECT_EQ(window.DrawableSize(), Vec2(640, 360));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.SetFullscreen(true);
        Pump(window, 300);
        EXPECT_TRUE(window.fullscreen());
        EXPECT_EQ(RealBounds(window), (std::vector<int>{0, 0, 1280, 720}));
        EXPECT_EQ(window.DrawableSize(), Vec2(1280, 720));
        EXPECT_EQ(Camera::screenSize, Vec2(1280, 720));

        window.SetFullscreen(false);
        Pump(window, 300);
        EXPECT_FALSE(window.fullscreen());
        EXPECT_EQ(RealBounds(window)[2], 640);
        EXPECT_EQ(RealBounds(window)[3], 360);
        EXPECT_EQ(window.DrawableSize(), Vec2(640, 360));
    }
    window.Close();
    Runtime::Get().Reset();
    Camera::screenSize = {1920, 1080};
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SdlFullscreenTest,
                         ::testing::Values("none", "twm", "openbox"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Engine
