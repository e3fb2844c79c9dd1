#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessGame.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "game/presentation/LevelNumber.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

// Draws the game screen of a three-heart level at a chosen size, as `zentrel screenshot` does.
class ScreenshotTest : public ::testing::TestWithParam<Engine::Vec2> {
protected:
    void SetUp() override {
        content.Load(GameContent::DefaultAssetDir());
        dir = Testing::MakeTestFolder("zentrel-screenshot");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    GameContent content;
    std::filesystem::path dir;
};

bool Bright(Engine::Rgba32 p) { return p.r > 180 && p.g > 180 && p.b > 180; }
bool Reddish(Engine::Rgba32 p) { return p.r > 180 && p.g < 140 && p.b < 170; }

}  // namespace

TEST_P(ScreenshotTest, TheWholeBoardTheHeartsAndTheLevelNumberShow) {
    const Engine::Vec2 size = GetParam();
    Engine::Camera::screenSize = size;
    GameLevel level;
    level.characterPositions = {{-6.5f, -0.5f}, {1.5f, -0.5f}};
    level.moveCount = 3;
    App::HeadlessGame game(content, dir, level);
    game.StepFor(0.6f);
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    ASSERT_NE(camera, nullptr);
    Engine::SpriteAtlas atlas = Engine::SpriteAtlas::Build(
        Engine::SpriteAtlas::PixelsPerUnitFor(size.y, camera->orthographicSize),
        Engine::Canvas::ScaleFactorFor(size));
    Engine::SoftwareTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
    Engine::SdlFont fonts;
    std::string error;
    ASSERT_TRUE(fonts.OpenDefault(error)) << error;
    target.SetFontRasterizer(&fonts);
    Engine::DrawList list;
    Engine::Renderer::Collect(Engine::Runtime::scene(), atlas, size, list);
    target.Draw(list);

    auto pixel = [&](Engine::Vec2 world) {
        Engine::Vec2 s = camera->WorldToScreenPoint(world);
        EXPECT_GE(s.x, 0);
        EXPECT_LT(s.x, size.x);
        EXPECT_GE(s.y, 0);
        EXPECT_LT(s.y, size.y);
        // Screen points count from the bottom, image rows from the top.
        return target.PixelAt(static_cast<int>(s.x), static_cast<int>(size.y - 1 - s.y));
    };
    // The four outer corners of both halves' tiles are on screen and drawn as tiles.
    for (Engine::Vec2 corner : {Engine::Vec2{-6.6f, -2.4f}, Engine::Vec2{-6.6f, 2.4f},
                                Engine::Vec2{6.6f, -2.4f}, Engine::Vec2{6.6f, 2.4f}})
        EXPECT_TRUE(Bright(pixel(corner))) << corner.x << "," << corner.y;
    // Three heart slots of five: the row is centred on the slots in use.
    int hearts = 0;
    for (int i = 0; i < 5; ++i) hearts += Reddish(pixel({i - 2.0f + 1.0f, 4.0f}));
    EXPECT_EQ(hearts, 3);
    EXPECT_FALSE(Reddish(pixel({2.0f + 1.0f, 4.0f})));
    // The level number: its text, and bright pixels where it stands.
    ASSERT_TRUE(LevelNumber::text);
    EXPECT_EQ(LevelNumber::text->text, "01");
    int lit = 0;
    for (float x = -0.6f; x <= 0.6f; x += 0.04f)
        for (float y = -4.4f; y <= -3.8f; y += 0.04f) lit += Bright(pixel({x, y}));
    EXPECT_GT(lit, 10);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ScreenshotTest,
                         ::testing::Values(Engine::Vec2{1920, 1080}, Engine::Vec2{1024, 768},
                                           Engine::Vec2{2520, 1080}));

}  // namespace Zentrel
