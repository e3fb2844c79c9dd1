#include <gtest/gtest.h>

#include <SDL.h>
#include <sanitizer/lsan_interface.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestFolder.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlNativeWindow.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

// Whether a program is on the PATH.
bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A program of the test's own, ended (and waited for) with the test.
class Child {
public:
    explicit Child(std::vector<std::string> args, int outFd = -1) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (outFd >= 0) dup2(outFd, 3);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

// An X server of the test's own on a free display number, 1280 x 720, with no window manager
// unless one is started on it.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                 "1280x720x24", "-nolisten", "tcp"},
                        fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    const std::string& display() const { return display_; }

private:
    std::optional<Child> server_;
    std::string display_;
};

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

Vec2 RealSize(SdlWindow& window) {
    int w = 0, h = 0;
    EXPECT_TRUE(SdlNativeWindow::Size(window.sdlWindow(), w, h));
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A real window on an X server, switched to full screen and back with no window manager and with
// the ones at hand: whatever carries the switch out, the window ends at the display's size, the
// drawing is for the size the window really has, and fullscreen() says what came of it.
class SdlFullscreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SdlFullscreenTest, TheWindowCoversTheDisplayAndComesBackAndTheDrawingFollowsIt) {
    const std::string manager = GetParam();
    if (!Installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (manager != "none" && !Installed(manager)) GTEST_SKIP() << manager << " is not installed";
    Xvfb server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    ScopedEnv display("DISPLAY", server.display());
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const std::filesystem::path dir = Zentrel::Testing::MakeTestFolder("zentrel-fullscreen");
    std::optional<Child> wm;
    if (manager == "twm") {
        // Placed at once, where the window asks, rather than by the pointer.
        std::ofstream(dir / "twmrc") << "RandomPlacement\nUsePPosition \"on\"\n";
        wm.emplace(std::vector<std::string>{"twm", "-display", server.display(), "-f",
                                            (dir / "twmrc").string()});
    } else if (manager != "none") {
        wm.emplace(std::vector<std::string>{manager});
    }
    SDL_Delay(500);
    if (wm && !wm->Running()) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << manager << " did not start here (fonts?)";
    }

    __lsan::ScopedDisabler xlib;  // the system's X and GL libraries keep a few allocations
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
        EXPECT_EQ(RealSize(window), Vec2(1280, 720));
        EXPECT_EQ(window.DrawableSize(), Vec2(1280, 720));
        EXPECT_EQ(Camera::screenSize, Vec2(1280, 720));

        window.SetFullscreen(false);
        Pump(window, 300);
        EXPECT_FALSE(window.fullscreen());
        EXPECT_EQ(RealSize(window), Vec2(640, 360));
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
