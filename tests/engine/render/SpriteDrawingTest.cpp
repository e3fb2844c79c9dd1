#include "RenderFixture.h"

namespace Engine {
namespace {

using SpriteDrawingTest = RenderFixture;

constexpr Rgba32 kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A sliced sprite keeps its 0.2-unit corners at any size; a plain one stretches them with it.
TEST_F(SpriteDrawingTest, SlicedSpritesKeepTheirCorners) {
    auto& sliced = Sprite(Object({-4, 0}), "corners");
    sliced.sliced = true;
    sliced.size = {6, 3};
    Sprite(Object({4, 0}, {3, 3}), "corners");  // plain, three times its size
    Render(640, 360);
    // Sliced, 6 x 3 around (-4, 0): corners 0.2 units, then white.
    EXPECT_TRUE(Near(At({-7 + 0.1f, 1.5f - 0.1f}), kRed));
    EXPECT_TRUE(Near(At({-1 - 0.1f, -1.5f + 0.1f}), kRed));
    EXPECT_TRUE(Near(At({-7 + 0.35f, 1.5f - 0.35f}), kWhite));
    EXPECT_TRUE(Near(At({-4, 1.5f - 0.1f}), kWhite));  // the edge between corners stretches white
    // Plain, 3 x 3 around (4, 0): the corner grew to 0.6 units.
    EXPECT_TRUE(Near(At({2.5f + 0.35f, 1.5f - 0.35f}), kRed));
    EXPECT_TRUE(Near(At({2.5f + 0.75f, 1.5f - 0.75f}), kWhite));
}

TEST_F(SpriteDrawingTest, TiledSpritesRepeatInsteadOfStretching) {
    auto& r = Sprite(Object({0, 0}), "bars");
    r.sliced = true;
    r.size = {4, 1};
    Render(640, 360);
    // Four repeats of a unit whose left half is white.
    for (float x : {-1.75f, -0.75f, 0.25f, 1.25f}) EXPECT_TRUE(Near(At({x, 0}), kWhite)) << x;
    for (float x : {-1.25f, -0.25f, 0.75f, 1.75f}) EXPECT_TRUE(Near(At({x, 0}), kBlack)) << x;
}

// A turn is counter-clockwise: the red left half of "halves" ends up below after 90 degrees,
// on the right after 180 and above after 270; 45 degrees takes the general path.
TEST_F(SpriteDrawingTest, TurnedSpritesFaceTheRightWay) {
    struct Case {
        float degrees;
        Vec2 red, white;  // offsets from the centre
    };
    const Case cases[] = {{0, {-1, 0}, {1, 0}},
                          {90, {0, -1}, {0, 1}},
                          {180, {1, 0}, {-1, 0}},
                          {270, {0, 1}, {0, -1}},
                          {45, {-0.7f, -0.7f}, {0.7f, 0.7f}},
                          {-90, {0, 1}, {0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        TearDown();
        SetUp();
        Sprite(Object({0, 0}, {4, 4}, c.degrees), "halves");
        Render(640, 360);
        EXPECT_TRUE(Near(At(c.red), kRed));
        EXPECT_TRUE(Near(At(c.white), kWhite));
    }
}

// Drawn at an eighth of its size, a pattern of stripes averages to grey instead of shimmering
// between black and white: the small levels of the sprite do the averaging.
// A sprite made of pieces draws each where its offset and turn put it, moved, scaled and turned
// with the renderer's object.
TEST_F(SpriteDrawingTest, PiecesDrawWhereTheSpritesFramePutsThem) {
    struct Case {
        float degrees;
        std::vector<Vec2> red, white, clear;  // world points
    };
    const Case cases[] = {
        {0, {{-2.5f, 0}, {2.5f, 0}}, {{-1.5f, 0}, {1.5f, 0}}, {{0, 1.5f}, {0, 0}}},
        {90, {{0, -2.5f}, {0, 2.5f}}, {{0, -1.5f}, {0, 1.5f}}, {{-1.5f, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        TearDown();
        SetUp();
        Sprite(Object({0, 0}, {2, 2}, c.degrees), "pair");  // pieces 2 x 2 units, 2 units out
        Render(640, 360);
        for (Vec2 p : c.red) EXPECT_TRUE(Near(At(p), kRed)) << p.x << ", " << p.y;
        for (Vec2 p : c.white) EXPECT_TRUE(Near(At(p), kWhite)) << p.x << ", " << p.y;
        for (Vec2 p : c.clear) EXPECT_TRUE(Near(At(p), kBlack)) << p.x << ", " << p.y;
    }
}

// Windows cut out of one drawing lie edge to edge: where they meet, the bar is neither doubled
// nor gapped, at any place and scale.
TEST_F(SpriteDrawingTest, CutWindowsMeetWithoutASeam) {
    for (float x : {0.0f, 0.37f}) {
        for (float scale : {1.0f, 1.3f}) {
            SCOPED_TRACE(std::to_string(x) + " at " + std::to_string(scale));
            TearDown();
            SetUp();
            Sprite(Object({x, 0}, {scale, scale}), "glassBar");
            Render(640, 360);
            const int row = 180;
            const int join =
                static_cast<int>(Renderer::WorldToTarget(*camera, {640, 360}).Apply({x, 0}).x);
            for (int px = join - 3; px <= join + 3; ++px)
                EXPECT_NEAR(target->PixelAt(px, row).r, 128, 3) << "pixel " << px;
        }
    }
}

TEST_F(SpriteDrawingTest, ShrunkenSpritesAverageTheirDetail) {
    Sprite(Object({0, 0}, {0.25f, 0.25f}), "stripes");  // 4.5 pixels for 8 stripes
    Render(320, 180);
    for (float x : {-0.09f, -0.03f, 0.03f, 0.09f}) {
        const Rgba32 p = At({x, 0});
        EXPECT_GT(p.r, 40) << x;
        EXPECT_LT(p.r, 215) << x;
    }
}

}  // namespace
}  // namespace Engine
