/*
 * Plays a short token script in the sandbox editor without a window, draws the scene into a
 * software target and judges it by the colour of single pixels. The script puts a character on
 * cell (2, 2) and then points at cell (4, 4), so the picture holds both the piece and the editor's
 * frame. One screen size serves the camera, the atlas, the draw list and the target, so that a
 * world point can be looked up as a pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "game/menus/ComponentButton.h"
#include "game/presentation/HeartContainer.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel {

namespace {

bool Bright(Engine::Rgba32 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
// Green is held between 111 and 199 and blue below 140, so a colour that passes Bright fails here.
bool Orange(Engine::Rgba32 p) {
    return p.r > 200 && p.g > 110 && p.g < 200 && p.b < 140;
}

}  // namespace

// What a player sees in the editor: the heart buttons beside the row, a drawn character on its
// cell, and the editor's frame dark on a light tile.
TEST(EditorScreenshot, TheHeartButtonsTheDrawnPieceAndTheFrameShow) {
    const std::filesystem::path dir = Testing::MakeTestFolder("zentrel-editor-shot");
    const Engine::Vec2 size{1920, 1080};
    Engine::Camera::screenSize = size;
    {
        App::HeadlessGame game(GameContent::Shipped(), dir, std::nullopt, std::nullopt,
                               {App::HeadlessGame::kFrame}, GameMode::SandboxEdit);
        std::vector<App::PlayToken> tokens;
        std::string error;
        ASSERT_TRUE(
            App::PlayToken::Parse("pick:Character,cell:2:2,brush,release,cell:4:4", tokens, error));
        for (const auto& t : tokens) {
            game.Apply(t);
            game.Settle();
        }
        game.StepFor(0.6f);
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        ASSERT_NE(camera, nullptr);
        Engine::SpriteAtlas atlas = Engine::SpriteAtlas::Build(
            Engine::SpriteAtlas::PixelsPerUnitFor(size.y, camera->orthographicSize),
            Engine::Canvas::ScaleFactorFor(size));
        Engine::SoftwareTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
        Engine::DrawList list;
        Engine::Renderer::Collect(Engine::Runtime::scene(), atlas, size, list);
        target.Draw(list);
        // Screen points count y from the bottom and the target's rows count from the top, so y is
        // flipped: a screen y of 0 lands on row 1079.
        auto pixel = [&](Engine::Vec2 world) {
            Engine::Vec2 s = camera->WorldToScreenPoint(world);
            return target.PixelAt(static_cast<int>(s.x), static_cast<int>(size.y - 1 - s.y));
        };
        ASSERT_TRUE(HeartContainer::instance && HeartContainer::instance->subtractButton);
        for (auto* button : {HeartContainer::instance->subtractButton.Get(),
                             HeartContainer::instance->addButton.Get()}) {
            const Engine::Vec3 p = button->transform().position();
            EXPECT_TRUE(Bright(pixel({p.x + 0.2f, p.y + 0.1f}))) << p.x;
        }
        EXPECT_TRUE(Orange(pixel({-5.5f, -1.65f})));  // the left character's body
        // The frame's edge on cell (4, 4) is darker than the tile inside it.
        const Engine::Rgba32 edge = pixel({-3.5f - 0.49f, 0.5f});
        // Cell (4, 4) is centred on (-3.5, 0.5) and is one unit wide, so 0.49 to the left is just
        // within its border and 0.3 is well inside.
        const Engine::Rgba32 inside = pixel({-3.5f - 0.3f, 0.5f});
        EXPECT_LT(edge.r + edge.g, inside.r + inside.g);
    }
    // The inner block has closed by now and destroyed the game, which was given this folder,
    // before the folder is removed.
    std::filesystem::remove_all(dir);
}

}  // namespace Zentrel
