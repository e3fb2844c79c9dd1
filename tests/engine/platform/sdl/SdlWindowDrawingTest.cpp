#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <sanitizer/lsan_interface.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {

// Runs a test on one SDL video driver.
class DriverScope {
public:
    explicit DriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
        setenv("SDL_VIDEODRIVER", driver, 1);
    }
    ~DriverScope() {
        if (old_)
            setenv("SDL_VIDEODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> old_;
};

SdlWindow::Settings Small(bool gpu) {
    SdlWindow::Settings s;
    s.width = 320;
    s.height = 180;
    s.vsync = false;
    s.gpu = gpu;
    return s;
}

class SdlWindowDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override {
        Runtime::Get().Reset();
        Camera::screenSize = {1920, 1080};
    }
};

// A frame like the one on screen is not drawn again; any change, or the system losing the
// window's picture, draws it.
TEST_F(SdlWindowDrawingTest, AnUnchangedFrameIsNotDrawnAgain) {
    DriverScope driver("dummy");
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(Small(true), error)) << error;
    EXPECT_FALSE(window.drawsOnGpu());  // the dummy driver has only SDL's software renderer
    Runtime::scene().CreateGameObject("Camera").AddComponent<Camera>();
    auto& tile = Runtime::scene().CreateGameObject("Tile").AddComponent<SpriteRenderer>();
    tile.sprite = "tile";
    window.RenderFrame(Runtime::scene());
    window.RenderFrame(Runtime::scene());
    EXPECT_EQ(window.framesShown(), 1u);
    tile.color = {1, 0, 0, 1};
    window.RenderFrame(Runtime::scene());
    EXPECT_EQ(window.framesShown(), 2u);
    EXPECT_GT(window.target().PixelAt(160, 90).r, 150);
    EXPECT_LT(window.target().PixelAt(160, 90).g, 50);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = SDL_GetWindowID(window.sdlWindow());
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_TRUE(window.HandleEvent(exposed));
    window.RenderFrame(Runtime::scene());
    EXPECT_EQ(window.framesShown(), 3u);
}

// Where SDL offers a GPU renderer (here Mesa through the off-screen driver), the window draws
// with it unless asked not to, and then keeps no full-size software frame.
TEST_F(SdlWindowDrawingTest, DrawsOnTheGpuWhereItCanUnlessAskedNotTo) {
    __lsan::ScopedDisabler mesa;  // its drivers leave a few allocations behind once unloaded
    DriverScope driver("offscreen");
    SdlWindow window;
    std::string error;
    if (!window.Open(Small(true), error)) GTEST_SKIP() << "no off-screen video here: " << error;
    if (!window.drawsOnGpu()) GTEST_SKIP() << "no GPU renderer here";
    EXPECT_EQ(window.target().width(), 1);
    Runtime::scene().CreateGameObject("Camera").AddComponent<Camera>();
    window.RenderFrame(Runtime::scene());
    EXPECT_EQ(window.framesShown(), 1u);
    window.Close();
    ASSERT_TRUE(window.Open(Small(false), error)) << error;
    EXPECT_FALSE(window.drawsOnGpu());
    EXPECT_EQ(window.target().width(), 320);
}

// Frames keep the display's pace on every driver, also where presenting waits for no refresh
// (SDL's off-screen driver with Mesa's GL takes the vertical sync and ignores it): about 30 new
// frames in half a second at 60 a second, not hundreds.
TEST_F(SdlWindowDrawingTest, NewFramesKeepTheRefreshPaceOnEveryDriver) {
    __lsan::ScopedDisabler mesa;
    for (const char* name : {"offscreen", "dummy"}) {
        SCOPED_TRACE(name);
        DriverScope driver(name);
        SdlWindow::Settings settings = Small(true);
        settings.vsync = true;
        SdlWindow window;
        std::string error;
        if (!window.Open(settings, error)) continue;  // not offered here
        Runtime::Get().Reset();
        Camera& cam = Runtime::scene().CreateGameObject("Camera").AddComponent<Camera>();
        const uint64_t start = SDL_GetTicks64();
        float shade = 0;
        while (SDL_GetTicks64() - start < 500) {
            shade = shade >= 1 ? 0 : shade + 0.01f;  // every frame unlike the one before
            cam.backgroundColor = {shade, 0, 0, 1};
            window.RenderFrame(Runtime::scene());
        }
        EXPECT_GE(window.framesShown(), 2u);
        EXPECT_LE(window.framesShown(), 40u);
    }
}

// Frames drawn over the last one (on a display that keeps the window's picture) or whole still
// show what the software target draws.
TEST_F(SdlWindowDrawingTest, AFrameDrawnOverTheLastShowsWhatTheSoftwareTargetDraws) {
    __lsan::ScopedDisabler mesa;
    std::optional<DriverScope> driver;
    if (!std::getenv("DISPLAY")) driver.emplace("offscreen");
    SdlWindow window;
    std::string error;
    if (!window.Open(Small(true), error)) GTEST_SKIP() << "no video here: " << error;
    if (!window.drawsOnGpu()) GTEST_SKIP() << "no GPU renderer here";
    Runtime::scene().CreateGameObject("Camera").AddComponent<Camera>().backgroundColor = {
        0.1f, 0.1f, 0.3f, 1};
    for (int x = -6; x <= 6; x += 2)
        Runtime::scene().CreateGameObject("Tile").AddComponent<SpriteRenderer>().sprite = "tile",
        Runtime::scene().objects().back()->transform().SetPosition({static_cast<float>(x), 0, 0});
    GameObject& mover = Runtime::scene().CreateGameObject("Mover");
    auto& r = mover.AddComponent<SpriteRenderer>();
    r.sprite = "character";
    r.sortingOrder = 5;
    for (int f = 0; f < 12; ++f) {
        mover.transform().SetPosition({-6.0f + static_cast<float>(f), 1.5f, 0});
        window.RenderFrame(Runtime::scene());
    }
    Bitmap picture;
    ASSERT_TRUE(window.ReadPicture(picture));
    // The window's atlas keeps no pixels for the CPU; the reference draws from one that does.
    const SpriteAtlas art =
        SpriteAtlas::Build(window.atlas().pixelsPerUnit(), window.atlas().canvasPixelsPerUnit());
    DrawList list;
    Renderer::Collect(Runtime::scene(), art, window.DrawableSize(), list);
    SoftwareTarget reference(320, 180);
    reference.Draw(list);
    int differing = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const Rgba32 p = picture.StraightAt(x, y), q = reference.PixelAt(x, y);
            if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24)
                ++differing;
        }
    EXPECT_LT(differing, 320 * 180 / 100) << "keeps its picture: " << window.keepsPicture();
}

}  // namespace
}  // namespace Engine
