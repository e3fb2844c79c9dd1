/*
 * Saves pictures of a small window and checks what the player is told: the text on the two streams
 * and the message over the board. A save succeeds only after a frame was rendered, so the tests
 * add a camera to the scene and call RenderFrame first, except where the refusal itself is tested.
 * The board message and the runtime outlive a test, so the fixture clears both before and after
 * each one.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TestFolder.h"
#include "app/WindowScreenshot.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "game/state/BoardMessage.h"

namespace Zentrel {

namespace {

// F12 in a real window on SDL's dummy driver, with a home folder of the test's own.
class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it is set before the window
        // opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        home = Testing::MakeTestFolder("zentrel-f12");
        env = {{"HOME", home.string()}};
        texts = App::WindowScreenshot::Texts::Load(App::WindowScreenshot::Texts::DefaultFile());
        BoardMessage::Clear();
        Engine::Runtime::Get().Reset();
        Engine::SdlWindow::Settings settings;
        settings.width = 320;
        settings.height = 180;
        settings.vsync = false;
        settings.gpu = false;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }
    void TearDown() override {
        window.Close();
        BoardMessage::Clear();
        Engine::Runtime::Get().Reset();
        // The screen size is static and would carry over into later tests, so it is set back here.
        Engine::Camera::screenSize = {1920, 1080};
        std::filesystem::remove_all(home);
    }
    bool Save() {
        // Looks names up in env instead of the process environment, so pictures go under the
        // test's home. An unset name gives null, as the real getenv does. The returned pointer
        // stays good only while that entry is unchanged.
        auto getenv = [this](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        return App::WindowScreenshot::Save(window, texts, getenv, 1'800'000'000, out, err);
    }

    std::filesystem::path home;
    std::map<std::string, std::string> env;
    App::WindowScreenshot::Texts texts;
    Engine::SdlWindow window;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(WindowScreenshotTest, WherePictureWentIsSaidOverTheBoardAsWellAsOnStandardOutput) {
    Engine::Runtime::scene().CreateGameObject("Camera").AddComponent<Engine::Camera>();
    window.RenderFrame(Engine::Runtime::scene());
    ASSERT_TRUE(Save()) << err.str();
    const std::filesystem::path folder = home / "Pictures";
    // There must be exactly one entry, because the next line dereferences the iterator without
    // looking. A missing folder makes the iterator throw, which fails the test too.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    const std::filesystem::path file = *std::filesystem::directory_iterator(folder);
    EXPECT_EQ(file.extension(), ".png");
    EXPECT_NE(out.str().find(file.string()), std::string::npos) << out.str();
    // The board shortens the home folder to ~, while standard output carries the full path.
    EXPECT_EQ(BoardMessage::Shown(), "Screenshot saved to ~/Pictures/" + file.filename().string());
}

// Nothing on screen yet, or a pictures folder that cannot be made: the player reads why.
TEST_F(WindowScreenshotTest, APictureNotSavedIsSaidOverTheBoardWithTheReason) {
    ASSERT_FALSE(Save());  // no frame shown yet
    EXPECT_EQ(BoardMessage::Shown(), "The screenshot was not saved: no frame is shown yet");

    Engine::Runtime::scene().CreateGameObject("Camera").AddComponent<Engine::Camera>();
    window.RenderFrame(Engine::Runtime::scene());
    const std::filesystem::path other = home / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "Pictures") << "a file where the folder would be";
    // The lookup reads env at each call, so the next Save already goes to this home, where a plain
    // file blocks the folder.
    env["HOME"] = other.string();
    ASSERT_FALSE(Save());
    const std::string shown = BoardMessage::Shown().value_or("");
    // With position 0, rfind matches only at the very start, so the reason that follows the path
    // is left open.
    EXPECT_EQ(shown.rfind("The screenshot was not saved: " + (other / "Pictures").string(), 0), 0u)
        << shown;
    EXPECT_NE(err.str().find("the screenshot was not saved"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

}  // namespace Zentrel
