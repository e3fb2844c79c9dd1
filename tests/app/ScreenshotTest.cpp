#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "game/input/InputDeviceInterface.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelNumber.h"
#include "headless/HeadlessGame.h"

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

    // The scene as it is now, drawn at `size`.
    void Draw(Engine::Vec2 size) {
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        ASSERT_NE(camera, nullptr);
        Engine::SpriteAtlas atlas = Engine::SpriteAtlas::Build(
            Engine::SpriteAtlas::PixelsPerUnitFor(size.y, camera->orthographicSize),
            Engine::Canvas::ScaleFactorFor(size));
        target = std::make_unique<Engine::SoftwareTarget>(static_cast<int>(size.x),
                                                          static_cast<int>(size.y));
        std::string error;
        ASSERT_TRUE(fonts.OpenDefault(error)) << error;
        target->SetFontRasterizer(&fonts);
        Engine::DrawList list;
        Engine::Renderer::Collect(Engine::Runtime::scene(), atlas, size, list);
        target->Draw(list);
    }
    // A screen point (from the bottom-left) as drawn; image rows count from the top.
    Engine::Rgba32 Pixel(Engine::Vec2 s) const {
        const int h = target->image().height();
        return target->PixelAt(static_cast<int>(s.x), static_cast<int>(h - 1 - s.y));
    }

    GameContent content;
    std::filesystem::path dir;
    Engine::SdlFont fonts;
    std::unique_ptr<Engine::SoftwareTarget> target;
};

bool Bright(Engine::Rgba32 p) {
    return p.r > 180 && p.g > 180 && p.b > 180;
}
bool Reddish(Engine::Rgba32 p) {
    return p.r > 180 && p.g < 140 && p.b < 170;
}

}  // namespace

TEST_P(ScreenshotTest, TheWholeBoardTheHeartsAndInTheOpenMenuTheLevelNumberShow) {
    const Engine::Vec2 size = GetParam();
    Engine::Camera::screenSize = size;
    GameLevel level;
    level.characterPositions = {{-6.5f, -0.5f}, {1.5f, -0.5f}};
    level.moveCount = 3;
    App::HeadlessGame game(content, dir, level);
    game.StepFor(0.6f);
    Draw(size);
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    auto pixel = [&](Engine::Vec2 world) {
        Engine::Vec2 s = camera->WorldToScreenPoint(world);
        EXPECT_GE(s.x, 0);
        EXPECT_LT(s.x, size.x);
        EXPECT_GE(s.y, 0);
        EXPECT_LT(s.y, size.y);
        return Pixel(s);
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

    // The level number lives in the level select: nothing of it while the menu is closed, its
    // digits once the menu is open, on screen at every shape.
    ASSERT_TRUE(LevelNumber::text);
    EXPECT_EQ(LevelNumber::text->text, "01");
    Engine::RectTransform* number =
        LevelNumber::text->gameObject().GetComponent<Engine::RectTransform>();
    ASSERT_NE(number, nullptr);
    auto lit = [&] {
        const Engine::Vec2 centre = number->CanvasPosition() * number->canvas()->scaleFactor();
        EXPECT_GT(centre.x, 0);
        EXPECT_LT(centre.x, size.x);
        EXPECT_GT(centre.y, 0);
        EXPECT_LT(centre.y, size.y);
        int n = 0;
        for (float dx = -20; dx <= 20; dx += 2)
            for (float dy = -14; dy <= 14; dy += 2)
                n += Bright(Pixel(centre + Engine::Vec2{dx, dy}));
        return n;
    };
    EXPECT_EQ(number->transform().localScale().x, 0.0f);
    game.Menu();
    game.StepFor(1.5f);
    Draw(size);
    EXPECT_EQ(number->transform().localScale().x, 1.0f);
    EXPECT_GT(lit(), 10);
}

// The undo button's prompt as drawn: a light cap with the key's dark letter on it, nothing once
// a finger is in use.
TEST_P(ScreenshotTest, TheUndoKeyIsDrawnByItsButtonAndGoesWithTouch) {
    const Engine::Vec2 size = GetParam();
    Engine::Camera::screenSize = size;
    GameLevel level;
    level.characterPositions = {{-6.5f, -0.5f}, {1.5f, -0.5f}};
    level.moveCount = 3;
    App::HeadlessGame game(content, dir, level);
    ASSERT_TRUE(UIManager::instance && UIManager::instance->inputDeviceInterface);
    const InputPromptImage* undo = UIManager::instance->inputDeviceInterface->undoPrompt.Get();
    ASSERT_NE(undo, nullptr);
    auto count = [&](auto test) {
        const Engine::Vec2 centre =
            undo->rectTransform->CanvasPosition() * undo->rectTransform->canvas()->scaleFactor();
        int n = 0;
        for (float dx = -8; dx <= 8; dx += 1)
            for (float dy = -8; dy <= 8; dy += 1) n += test(Pixel(centre + Engine::Vec2{dx, dy}));
        return n;
    };
    auto dark = [](Engine::Rgba32 p) { return p.r < 90 && p.g < 90; };
    game.UseDevice("keyboard");
    game.StepFor(0.2f);
    Draw(size);
    EXPECT_GT(count(Bright), 40);  // the cap's face
    EXPECT_GT(count(dark), 10);    // the Z on it
    game.UseDevice("touch");
    game.StepFor(0.2f);
    Draw(size);
    EXPECT_EQ(count(Bright), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, ScreenshotTest,
                         ::testing::Values(Engine::Vec2{1920, 1080}, Engine::Vec2{1024, 768},
                                           Engine::Vec2{2520, 1080}));

}  // namespace Zentrel
