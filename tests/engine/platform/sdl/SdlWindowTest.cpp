/*
 * Opens a real SdlWindow, in most tests on SDL's dummy video driver, and checks what the engine
 * sees of it: sizes, pixels, focus, close requests, hiding and the density of the art. Window
 * events are made by hand and passed straight to HandleEvent, or pushed on SDL's queue where the
 * code under test waits on it. The fixture opens the window before each test and closes it after.
 * Runtime and Camera::screenSize are global, so the fixture also resets them, or one test's state
 * would reach the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {

// Sets an environment variable for the length of a test, or unsets it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because the pointer from getenv may
        // not survive setenv or unsetenv. A variable that was unset leaves old_ empty, which is
        // not the same as one set to empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

SDL_Event WindowEvent(SDL_Window* w, Uint8 what) {
    // Zeroed, so that the fields not set below are 0: a size event made this way carries no size
    // of its own.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = what;
    return e;
}

TEST(SdlWindowTest, WithoutADisplayOpeningFailsWithAReason) {
    // Naming x11 keeps SDL from falling back to another driver, and with both display variables
    // unset it has nothing to connect to.
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    SdlWindow window;
    std::string error;
    EXPECT_FALSE(window.Open({}, error));
    EXPECT_FALSE(window.isOpen());
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

// SDL's dummy driver: a real window object and renderer with nothing on screen.
class SdlWindowOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        std::string error;
        SdlWindow::Settings settings;
        settings.width = 640;
        settings.height = 360;
        settings.vsync = false;
        // A fatal failure here skips the test body, but TearDown still runs, so Close is then
        // called on a window that did not open.
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }
    void TearDown() override {
        window.Close();
        Runtime::Get().Reset();
        // Opening and resizing write the window's size into this static, which would otherwise
        // carry over into later tests.
        Camera::screenSize = {1920, 1080};
    }
    // Declared before the window, so it is built first and destroyed last: the driver is named
    // before SetUp opens the window and stays named until the window is gone.
    ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    SdlWindow window;
};

TEST_F(SdlWindowOpenTest, OpensAtItsSizeAndKeepsTheCameraInformed) {
    EXPECT_EQ(window.DrawableSize(), Vec2(640, 360));
    EXPECT_EQ(Camera::screenSize, Vec2(640, 360));
    EXPECT_EQ(window.target().width(), 640);
    // The density follows the height: 360 rows at 36 pixels per unit are 10 units from top to
    // bottom.
    EXPECT_FLOAT_EQ(window.atlas().pixelsPerUnit(), 36.0f);
    // Window coordinates count from the top; pixels from the bottom.
    EXPECT_EQ(window.WindowToPixels({10, 0}), Vec2(10, 360));
    // The y is taken from the height: 360 - 0 = 360 at the top edge and 360 - 360 = 0 at the
    // bottom.
    EXPECT_EQ(window.WindowToPixels({10, 360}), Vec2(10, 0));
}

// Share codes go out and come in through it; a text put there is read back whole.
TEST_F(SdlWindowOpenTest, ThePlatformCarriesTextThroughTheClipboard) {
    SdlPlatform platform(window);
    ASSERT_TRUE(platform.SetClipboardText("0796MS6H633R605KQY6NJ"));
    EXPECT_EQ(platform.ClipboardText(), "0796MS6H633R605KQY6NJ");
    // Empty text must replace what was put there above; a call that skipped it would leave the old
    // text to be read back.
    ASSERT_TRUE(platform.SetClipboardText(""));
    EXPECT_EQ(platform.ClipboardText(), "");
}

TEST_F(SdlWindowOpenTest, DrawsTheSceneIntoItsTarget) {
    GameObject& cam = Runtime::scene().CreateGameObject("Camera");
    cam.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    Runtime::scene().CreateGameObject("Tile").AddComponent<SpriteRenderer>().sprite = "tile";
    window.RenderFrame(Runtime::scene());
    // Near a corner, away from the tile, the camera's blue shows. It has no red at all, so the red
    // asked for at the centre can come only from the tile.
    EXPECT_EQ(window.target().PixelAt(5, 5), (Rgba32{0, 0, 255, 255}));
    EXPECT_GT(window.target().PixelAt(320, 180).r, 150);  // the light tile at the centre
}

TEST_F(SdlWindowOpenTest, TakesItsOwnEventsAndLeavesTheRest) {
    // Starts empty, so that a callback that never ran differs from one that passed false.
    std::optional<bool> focus;
    window.onFocusChanged = [&](bool f) { focus = f; };
    EXPECT_TRUE(window.HandleEvent(WindowEvent(window.sdlWindow(), SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_EQ(focus, false);
    EXPECT_FALSE(window.hasFocus());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // False tells the caller that the event is not the window's and may be offered elsewhere.
    EXPECT_FALSE(window.HandleEvent(key));
    EXPECT_FALSE(window.closeRequested());
    EXPECT_TRUE(window.HandleEvent(WindowEvent(window.sdlWindow(), SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(window.closeRequested());
}

// Hidden or minimised, the window draws nothing; the sleep on its events ends with the one that
// shows it again, and the next frame is drawn.
TEST_F(SdlWindowOpenTest, AHiddenWindowDrawsNothingAndSleepsUntilItShowsAgain) {
    GameObject& cam = Runtime::scene().CreateGameObject("Camera");
    cam.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    window.RenderFrame(Runtime::scene());
    const uint64_t shown = window.framesShown();
    InputSystem input;
    SdlInput sdlInput(input);
    bool running = true;
    // With the window on screen the call must return false and not wait; a wait here could hang
    // the test.
    EXPECT_FALSE(SdlEvents::SleepWhileHidden(window, sdlInput, running));
    for (Uint8 away : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(away);
        window.HandleEvent(WindowEvent(window.sdlWindow(), away));
        EXPECT_TRUE(window.hidden());
        // The scene changes each round, green going from 0 to 0.25 and then 0.5, so an unchanged
        // picture cannot be the reason that no frame is shown.
        cam.GetComponent<Camera>()->backgroundColor.g += 0.25f;
        window.RenderFrame(Runtime::scene());
        EXPECT_EQ(window.framesShown(), shown);
        SDL_Event back = WindowEvent(window.sdlWindow(), away == SDL_WINDOWEVENT_HIDDEN
                                                             ? SDL_WINDOWEVENT_SHOWN
                                                             : SDL_WINDOWEVENT_RESTORED);
        // Pushed before the sleep begins, because the test would be blocked inside it and could
        // not push anything later.
        SDL_PushEvent(&back);
        EXPECT_TRUE(SdlEvents::SleepWhileHidden(window, sdlInput, running));
        EXPECT_TRUE(running);
        EXPECT_FALSE(window.hidden());
    }
    window.RenderFrame(Runtime::scene());
    // Exactly one more: the two frames asked for while hidden are neither counted nor made up for.
    EXPECT_EQ(window.framesShown(), shown + 1);
}

// A new size resizes the target at once and redraws the art for the new density once the resize
// has paused, so a larger window gets sharper art, not a stretched picture.
TEST_F(SdlWindowOpenTest, AResizeRebuildsTheArtForTheNewDensity) {
    Runtime::scene().CreateGameObject("Camera").AddComponent<Camera>();
    std::optional<Vec2> resized;
    window.onResized = [&](Vec2 s) { resized = s; };
    SDL_SetWindowSize(window.sdlWindow(), 1280, 720);
    // The event holds no size, so the 1280 by 720 seen below must be read from the window itself.
    EXPECT_TRUE(window.HandleEvent(WindowEvent(window.sdlWindow(), SDL_WINDOWEVENT_SIZE_CHANGED)));
    ASSERT_TRUE(resized.has_value());
    EXPECT_EQ(*resized, Vec2(1280, 720));
    EXPECT_EQ(window.target().width(), 1280);
    EXPECT_EQ(Camera::screenSize, Vec2(1280, 720));
    window.RenderFrame(Runtime::scene());
    EXPECT_FLOAT_EQ(window.atlas().pixelsPerUnit(), 36.0f);  // still resizing, maybe
    // Long enough for the resize to count as paused; the next frame then redraws the art at 36 *
    // 720 / 360 = 72 pixels per unit.
    SDL_Delay(200);
    window.RenderFrame(Runtime::scene());
    EXPECT_FLOAT_EQ(window.atlas().pixelsPerUnit(), 72.0f);
}

TEST_F(SdlWindowOpenTest, ThePlatformHidesAndShowsTheSystemPointer) {
    SdlPlatform platform(window);
    platform.SetCursorVisible(false);
    EXPECT_FALSE(platform.IsCursorVisible());
    platform.SetCursorVisible(true);
    EXPECT_TRUE(platform.IsCursorVisible());
}

}  // namespace
}  // namespace Engine
