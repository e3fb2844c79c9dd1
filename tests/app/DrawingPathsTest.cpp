#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sanitizer/lsan_interface.h>

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "game/flow/GameContent.h"
#include "headless/HeadlessGame.h"

#include "BusyLevel.h"
#include "PictureComparison.h"
#include "TestFolder.h"

namespace Zentrel {
namespace {

using Engine::SdlOffscreenTarget;

constexpr int kWidth = 1280, kHeight = 720;

// A screen of the game, brought about by what a player does.
struct Screen {
    const char* name;
    GameMode mode;
    std::function<void(App::HeadlessGame&)> play;
    bool blurred;
};

// The game's own screens drawn through SDL's renderer (SDL's software renderer standing in for a
// GPU where no display is at hand) and through the software target, the reference, as the window
// and `zentrel screenshot` draw them: the window's atlas keeps no pixels, the reference's does.
class DrawingPathsTest : public ::testing::TestWithParam<SdlOffscreenTarget::Kind> {
protected:
    void SetUp() override {
        // Mesa's drivers leave a few allocations behind once unloaded; they are not ours.
        if (GetParam() == SdlOffscreenTarget::Kind::Gpu) __lsan_disable();
        std::string error;
        if (!target.Open(GetParam(), kWidth, kHeight, error))
            GTEST_SKIP() << "no such renderer here: " << error;
        ASSERT_TRUE(fonts.OpenDefault(error)) << error;
        target.SetFontRasterizer(&fonts);
        content.Load(GameContent::DefaultAssetDir());
        dir = Testing::MakeTestFolder("zentrel-paths");
        Engine::Camera::screenSize = {kWidth, kHeight};
    }
    void TearDown() override {
        target.Close();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        Engine::Runtime::Get().Reset();
        Engine::Camera::screenSize = {1920, 1080};
        if (GetParam() == SdlOffscreenTarget::Kind::Gpu) __lsan_enable();
    }

    // The scene as it is now, both ways; ZENTREL_PICTURE_DIR keeps both pictures for a look.
    Engine::Testing::Comparison DrawBoth(const std::string& name, bool& blurred) {
        const Engine::Vec2 size{kWidth, kHeight};
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        const float ppu =
            Engine::SpriteAtlas::PixelsPerUnitFor(size.y, camera ? camera->orthographicSize : 5.0f);
        const float cppu = Engine::Canvas::ScaleFactorFor(size);
        const auto kept = Engine::SpriteAtlas::Build(ppu, cppu);
        const auto lean =
            Engine::SpriteAtlas::Build(ppu, cppu, Engine::SpriteAtlas::DefaultDirectory(),
                                       Engine::SpriteAtlas::Pixels::OnDemand);
        Engine::DrawList referenceList, list;
        Engine::Renderer::Collect(Engine::Runtime::scene(), kept, size, referenceList);
        Engine::Renderer::Collect(Engine::Runtime::scene(), lean, size, list);
        blurred = list.blur;
        Engine::SoftwareTarget reference(kWidth, kHeight);
        reference.SetFontRasterizer(&fonts);
        reference.Draw(referenceList);
        target.SetAtlas(&lean);
        Engine::Bitmap picture;
        EXPECT_TRUE(target.Draw(list, picture));
        target.SetAtlas(nullptr);
        if (const char* pictures = std::getenv("ZENTREL_PICTURE_DIR")) {
            const std::filesystem::path d(pictures);
            Engine::PngFile::Write((d / (name + "-reference.png")).string(), reference.image());
            Engine::PngFile::Write((d / (name + "-" + target.rendererName() + ".png")).string(),
                                   picture);
        }
        return Engine::Testing::Compare(reference.image(), picture);
    }

    SdlOffscreenTarget target;
    Engine::SdlFont fonts;
    GameContent content;
    std::filesystem::path dir;
};

// The tolerance: region means within a few levels of 255, and few pixels far apart (edges, where
// the two sample differently). SDL's software renderer samples its textures without filtering,
// so it stands in for a GPU with a looser tolerance than a real one.
struct Tolerance {
    float worst, mean, farShare;
};

Tolerance For(SdlOffscreenTarget::Kind kind) {
    if (kind == SdlOffscreenTarget::Kind::Gpu) return {10.0f, 2.0f, 0.01f};
    return {16.0f, 8.0f, 0.03f};
}

TEST_P(DrawingPathsTest, TheGamesScreensLookAsTheSoftwareTargetDrawsThem) {
    const Screen screens[] = {
        {"at-rest", GameMode::Game, [](App::HeadlessGame& g) { g.StepFor(0.6f); }, false},
        {"mid-slide", GameMode::Game,
         [](App::HeadlessGame& g) {
             g.StepFor(0.6f);
             g.Move('R');
             for (int f = 0; f < 4; ++f) g.StepFor(App::HeadlessGame::kFrame);
             ASSERT_FALSE(g.IsSettled()) << "the characters should still be on their way";
         },
         false},
        {"menu", GameMode::Game,
         [](App::HeadlessGame& g) {
             g.StepFor(0.6f);
             g.Menu();
             g.StepFor(1.0f);
         },
         true},
        {"editor", GameMode::SandboxEdit, [](App::HeadlessGame& g) { g.StepFor(1.0f); }, false},
    };
    const Tolerance tolerance = For(GetParam());
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        App::HeadlessGame game(content, dir, Bench::BusyLevel(), std::nullopt,
                               {App::HeadlessGame::kFrame}, screen.mode);
        screen.play(game);
        bool blurred = false;
        const Engine::Testing::Comparison c = DrawBoth(screen.name, blurred);
        EXPECT_EQ(blurred, screen.blurred);
        EXPECT_LT(c.worst, tolerance.worst) << target.rendererName();
        EXPECT_LT(c.mean, tolerance.mean) << target.rendererName();
        EXPECT_LT(c.farShare, tolerance.farShare) << target.rendererName();
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawingPathsTest,
                         ::testing::Values(SdlOffscreenTarget::Kind::SdlSoftware,
                                           SdlOffscreenTarget::Kind::Gpu),
                         [](const auto& info) {
                             return info.param == SdlOffscreenTarget::Kind::Gpu ? "Gpu"
                                                                                : "SdlSoftware";
                         });

}  // namespace
}  // namespace Zentrel
