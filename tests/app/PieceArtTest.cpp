#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "headless/HeadlessGame.h"

#include "TestFolder.h"

namespace Zentrel {

namespace {

// The pieces a player must read from their pictures alone, drawn through the software target on
// a reversed level: on the left, a portal in (2, 4) that sends a character out to the right and
// its partner in (2, 1) that sends it out upward; on the right, a triangle in (12, 4) that moves
// between (12, 4) and (12, 3).
class PieceArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Load(GameContent::DefaultAssetDir());
        dir = Testing::MakeTestFolder("zentrel-piece-art");
        std::string cells[8][16];
        for (auto& row : cells)
            for (auto& cell : row) cell = "A0";
        cells[4][2] = "O0";
        cells[1][2] = "O1";
        cells[4][12] = "E0";
        cells[6][5] = "D0";
        cells[6][13] = "D0";
        GameLevel level;
        for (int y = 7; y >= 0; --y)
            for (int x = 0; x < 16; ++x) level.entityData += cells[y][x] + ",";
        level.characterPositions = {{-2.5f, -2.5f}, {5.5f, -2.5f}};
        level.moveCount = 3;
        level.reversed = true;
        Engine::Camera::screenSize = kSize;
        game = std::make_unique<App::HeadlessGame>(content, dir, level);
        game->StepFor(0.6f);
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        ASSERT_NE(camera, nullptr);
        Engine::SpriteAtlas atlas = Engine::SpriteAtlas::Build(
            Engine::SpriteAtlas::PixelsPerUnitFor(kSize.y, camera->orthographicSize),
            Engine::Canvas::ScaleFactorFor(kSize));
        target = std::make_unique<Engine::SoftwareTarget>(static_cast<int>(kSize.x),
                                                          static_cast<int>(kSize.y));
        std::string error;
        ASSERT_TRUE(fonts.OpenDefault(error)) << error;
        target->SetFontRasterizer(&fonts);
        Engine::DrawList list;
        Engine::Renderer::Collect(Engine::Runtime::scene(), atlas, kSize, list);
        target->Draw(list);
        this->camera = camera;
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // The drawn pixel at a world point.
    Engine::Rgba32 At(Engine::Vec2 world) const {
        const Engine::Vec2 s = camera->WorldToScreenPoint(world);
        const int h = target->image().height();
        return target->PixelAt(static_cast<int>(s.x), static_cast<int>(h - 1 - s.y));
    }
    static Engine::Vec2 Centre(int x, int y) {
        return {static_cast<float>(x) - 7.5f, static_cast<float>(y) - 3.5f};
    }

    static constexpr Engine::Vec2 kSize{1920, 1080};
    GameContent content;
    std::filesystem::path dir;
    Engine::SdlFont fonts;
    std::unique_ptr<App::HeadlessGame> game;
    std::unique_ptr<Engine::SoftwareTarget> target;
    const Engine::Camera* camera = nullptr;
};

bool Purple(Engine::Rgba32 p) {
    return p.b > p.g + 50 && p.r > p.g + 20;
}
bool DeepPurple(Engine::Rgba32 p) {
    return Purple(p) && p.g < 110;
}
bool Dark(Engine::Rgba32 p) {
    return p.r < 90 && p.g < 90;
}
bool Gold(Engine::Rgba32 p) {
    return p.r > 180 && p.g > 110 && p.b + 50 < p.r;
}

}  // namespace

// A portal catches a character from any side, so its ring closes round the cell; the arrow of
// each portal points the way it sends a character out.
TEST_F(PieceArtTest, APortalIsARingRoundItsCellWithAnArrowOut) {
    for (const auto& [cell, facing] : {std::pair{Centre(2, 4), Engine::Vec2{1, 0}},
                                       std::pair{Centre(2, 1), Engine::Vec2{0, 1}}}) {
        const float out = std::atan2(facing.y, facing.x);
        // All round but where the arrow crosses it.
        for (int k = 2; k <= 10; ++k) {
            const float a = out + static_cast<float>(k) * std::numbers::pi_v<float> / 6.0f;
            const Engine::Vec2 p{cell.x + 0.31f * std::cos(a), cell.y + 0.31f * std::sin(a)};
            EXPECT_TRUE(Purple(At(p))) << "ring at " << k * 30 << " degrees from the way out";
        }
        const Engine::Vec2 across{-facing.y, facing.x};
        auto deep = [&](Engine::Vec2 centre) {
            int n = 0;
            for (int i = -4; i <= 4; ++i)
                for (int j = -4; j <= 4; ++j)
                    n += DeepPurple(At(centre + Engine::Vec2{0.02f * i, 0.02f * j}));
            return n;
        };
        EXPECT_GT(deep(cell + facing * 0.45f), 10);
        EXPECT_EQ(deep(cell - facing * 0.45f), 0);
        EXPECT_EQ(deep(cell + across * 0.45f), 0);
        EXPECT_EQ(deep(cell - across * 0.45f), 0);
    }
}

// Both cells a triangle moves between are marked, the one it has left as much as its own; the
// cells beside them are plain ground.
TEST_F(PieceArtTest, BothCellsOfATriangleReadAsForbiddenGround) {
    auto reddened = [](Engine::Rgba32 p) { return p.r > p.g + 25; };
    for (Engine::Vec2 p : {Centre(12, 3), Centre(12, 3) + Engine::Vec2{0.35f, -0.35f},
                           Centre(12, 4) + Engine::Vec2{-0.4f, 0.4f}})
        EXPECT_TRUE(reddened(At(p))) << p.x << "," << p.y;
    for (Engine::Vec2 p : {Centre(12, 2), Centre(11, 3), Centre(13, 4), Centre(12, 5)})
        EXPECT_FALSE(reddened(At(p))) << p.x << "," << p.y;
}

// The reversed level's badge shows the left-right arrows above and the same arrows turned a
// quarter below: up and down are reversed too.
TEST_F(PieceArtTest, TheReversedBadgeShowsBothAxesReversed) {
    constexpr int n = 25;
    constexpr float half = 0.26f, up = 0.31f;
    int upper = 0, lower = 0, matchedLeft = 0, matchedRight = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float u = -half + 2 * half * i / (n - 1), v = -half + 2 * half * j / (n - 1);
            const bool a = Dark(At({u, up + v}));
            upper += a;
            lower += Dark(At({u, -up + v}));
            // The upper arrows turned a quarter either way.
            matchedLeft += a && Dark(At({-v, -up + u}));
            matchedRight += a && Dark(At({v, -up - u}));
        }
    }
    EXPECT_GT(upper, 40);
    EXPECT_GT(lower, 40);
    EXPECT_GT(std::max(matchedLeft, matchedRight), upper * 7 / 10);
    // The badge's gold reaches round both pairs.
    for (Engine::Vec2 p : {Engine::Vec2{0.25f, 0.55f}, Engine::Vec2{-0.25f, -0.55f},
                           Engine::Vec2{0.3f, 0.0f}})
        EXPECT_TRUE(Gold(At(p))) << p.x << "," << p.y;
}

}  // namespace Zentrel
