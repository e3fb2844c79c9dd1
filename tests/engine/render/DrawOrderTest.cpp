#include <functional>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {
namespace {

using DrawOrderTest = RenderFixture;

constexpr Rgba kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Every case puts squares over the view's centre; the centre pixel shows who won.
TEST_F(DrawOrderTest, OrderAlphaAndVisibilityDecideTheCentrePixel) {
    struct Case {
        const char* name;
        std::function<void(DrawOrderTest&)> build;
        Rgba32 centre;
    };
    const Case cases[] = {
        {"a higher sorting order draws on top, whatever the creation order",
         [](DrawOrderTest& t) {
             t.Sprite(t.Object({0, 0}), "square", kRed, 5);
             t.Sprite(t.Object({0, 0}), "square", kGreen, 1);
         },
         {255, 0, 0, 255}},
        {"within one order, the later creation draws on top",
         [](DrawOrderTest& t) {
             t.Sprite(t.Object({0, 0}), "square", kRed, 3);
             t.Sprite(t.Object({0, 0}), "square", kGreen, 3);
         },
         {0, 255, 0, 255}},
        {"alpha multiplies: half-transparent red over blue",
         [](DrawOrderTest& t) {
             t.Sprite(t.Object({0, 0}), "square", kBlue, 0);
             // Half of red gives about 128, and the 127 of blue is what the remaining half lets
             // through.
             t.Sprite(t.Object({0, 0}), "square", kRed.WithAlpha(0.5f), 1);
         },
         {128, 0, 127, 255}},
        {"a disabled renderer draws nothing",
         [](DrawOrderTest& t) {
             t.Sprite(t.Object({0, 0}), "square", kBlue, 0);
             t.Sprite(t.Object({0, 0}), "square", kRed, 1).SetEnabled(false);
         },
         {0, 0, 255, 255}},
        {"an inactive parent hides its children",
         [](DrawOrderTest& t) {
             t.Sprite(t.Object({0, 0}), "square", kBlue, 0);
             GameObject& parent = t.Object({0, 0});
             GameObject& child = t.scene().CreateGameObject("child", &parent.transform());
             t.Sprite(child, "square", kRed, 1);
             parent.SetActive(false);
         },
         {0, 0, 255, 255}},
        {"the camera's background shows where nothing is drawn",
         [](DrawOrderTest& t) {
             // No square is added, so each byte is the channel times 255: 0.2 gives 51, 0.4 gives
             // 102 and 0.6 gives 153.
             t.camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
         },
         {51, 102, 153, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, not once per case. Without this reset the squares
        // of earlier cases would stay in the scene and could win the centre pixel.
        TearDown();
        SetUp();
        c.build(*this);
        Render();
        EXPECT_TRUE(Near(At({0, 0}), c.centre));
    }
}

// The same world point must land on the same pixel for the drawing and for the camera's own
// screen conversions (which the pointer code uses), whatever the screen's shape.
TEST_F(DrawOrderTest, AWorldPointLandsOnThePixelTheCameraPredicts) {
    struct Shape {
        int width, height;
    };
    for (Shape s : {Shape{320, 180}, Shape{320, 240}, Shape{420, 180}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        TearDown();
        SetUp();
        // Has to follow SetUp, which puts the size back to 320 x 180.
        Camera::screenSize = {static_cast<float>(s.width), static_cast<float>(s.height)};
        const Vec2 world{6.5f, -3.0f};
        Sprite(Object(world, {0.3f, 0.3f}), "square", kRed);
        Render(s.width, s.height);
        // Ten world units span the height; the width follows the shape.
        const float k = static_cast<float>(s.height) / 10.0f;
        // At 320 x 180, k is 18, so (6.5, -3) lands 160 + 117 = 277 across and 90 + 54 = 144 down.
        const Vec2 expected{s.width / 2.0f + world.x * k, s.height / 2.0f - world.y * k};
        const Vec2 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, expected.x, 1e-3f);
        // Screen y counts up from the bottom, target rows down from the top, hence the flip: 180 -
        // 36 = 144.
        EXPECT_NEAR(static_cast<float>(s.height) - screen.y, expected.y, 1e-3f);
        const int x = static_cast<int>(expected.x), y = static_cast<int>(expected.y);
        EXPECT_TRUE(Near(target->PixelAt(x, y), {255, 0, 0, 255}));
        // The square is 0.3 units wide: 0.3 units beyond its centre is background.
        const int off = static_cast<int>(0.3f * k) + 1;
        EXPECT_TRUE(Near(target->PixelAt(x + off, y), {0, 0, 0, 255}));
        EXPECT_TRUE(Near(target->PixelAt(x, y - off), {0, 0, 0, 255}));
    }
}

// A sprite scaled to nothing on an axis (a piece's pulse while it is hidden that way) shows
// nothing and is left out of the list, so that its moving cannot make two frames differ.
TEST_F(DrawOrderTest, ASpriteFoldedToNoAreaIsLeftOut) {
    Sprite(Object({0, 0}), "square", kBlue);
    GameObject& folded = Object({0, 0}, {0, 1});
    Sprite(folded, "square", kRed, 1);
    Render();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_TRUE(Near(At({0, 0}), {0, 0, 255, 255}));
    folded.transform().SetLocalEulerAngles({0, 0, 30});
    const DrawList before = list;
    Render();
    EXPECT_TRUE(list.SameFrameAs(before));
    folded.transform().SetLocalScale({1, 1, 1});
    Render();
    EXPECT_EQ(list.items.size(), 2u);
}

TEST_F(DrawOrderTest, TrailsAndBurstsDrawInTheWorld) {
    GameObject& mover = Object({-4, 0});
    auto& trail = mover.AddComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.startWidth = trail.endWidth = 0.5f;
    trail.color = kGreen;
    // Nine steps carry the object from x = -4 to 4 in 0.18 s, well within the trail's 1 s, so its
    // oldest part must still show.
    for (int i = 0; i <= 8; ++i) {
        mover.transform().SetPosition({-4.0f + static_cast<float>(i), 0, 0});
        Runtime::Get().Step(0.02f);
    }
    GameObject& burst = Object({0, 3});
    auto& ps = burst.AddComponent<ParticleSystem>();
    ps.sprite = "square";
    // Without speed the particles stay at (0, 3), where the last check reads.
    ps.speed = 0;
    ps.color = kBlue;
    ps.Play();
    Render();
    // Along the path the trail shows, fading towards its tail; beside it, nothing.
    EXPECT_GT(At({3.5f, 0}).g, 200);
    EXPECT_GT(At({-3.5f, 0}).g, 0);
    EXPECT_LT(At({-3.5f, 0}).g, At({3.5f, 0}).g);
    // The trail is 0.5 wide, 0.25 to each side of y = 0, so this point lies outside it.
    EXPECT_EQ(At({0, 0.5f}).g, 0);
    EXPECT_GT(At({0, 3}).b, 150);
}

}  // namespace
}  // namespace Engine
