#include "RenderFixture.h"
#include "engine/render/Blur.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"

namespace Engine {
namespace {

class BlurTest : public RenderFixture {
protected:
    // Black left of x = 0, white right of it: one hard vertical edge through the view, drawn at
    // the art's own density (54 pixels per unit at 960 x 540).
    void SetUp() override {
        RenderFixture::SetUp();
        density = 54;
        auto& r = Sprite(Object({5, 0}), "block");
        r.sliced = true;
        r.size = {10, 12};
        blur = &camera->gameObject().AddComponent<Blur>();
    }
    // Brightness two pixels either side of the edge.
    std::pair<int, int> EdgePair() const {
        const int x = target->width() / 2, y = target->height() / 2;
        return {target->PixelAt(x - 2, y).r, target->PixelAt(x + 1, y).r};
    }
    Blur* blur = nullptr;
};

// At 960 x 540 the menu's setting (downsample 1, two iterations) blurs by about 1.4 pixels; one
// more halving of the working image doubles that.
TEST_F(BlurTest, TheBlurIsOffUntilEnabledAndThenSoftensAHardEdge) {
    Render(960, 540);
    EXPECT_EQ(EdgePair(), std::make_pair(0, 255));
    blur->downsample = 2;
    blur->blurIterations = 2;
    blur->SetEnabled(true);
    Render(960, 540);
    const auto [dark, light] = EdgePair();
    EXPECT_GT(dark, 20);
    EXPECT_LT(light, 235);
    EXPECT_LT(dark, light);
    // Far from the edge the picture is unchanged.
    EXPECT_EQ(target->PixelAt(100, 270).r, 0);
    EXPECT_EQ(target->PixelAt(860, 270).r, 255);
}

// The working image has a fixed size, so the blur keeps its share of the screen: twice the pixels,
// twice the spread. More iterations spread further.
TEST_F(BlurTest, TheSpreadFollowsTheWorkingSizeAndTheIterations) {
    blur->SetEnabled(true);
    blur->downsample = 2;
    blur->blurIterations = 2;
    auto width = [this](int w, int h) {
        density = static_cast<float>(h) / 10.0f;
        Render(w, h);
        const int y = h / 2;
        int grey = 0;
        for (int x = 0; x < w; ++x) {
            const int v = target->PixelAt(x, y).r;
            grey += v > 10 && v < 245;
        }
        return grey;
    };
    const int small = width(960, 540), large = width(1920, 1080);
    EXPECT_NEAR(static_cast<float>(large) / static_cast<float>(small), 2.0f, 0.5f);
    blur->blurIterations = 1;
    EXPECT_LT(width(960, 540), small);
}

TEST_F(BlurTest, TheUIDrawsSharpOverTheBlurredWorld) {
    blur->SetEnabled(true);
    blur->downsample = 2;
    blur->blurIterations = 2;
    GameObject& canvas = scene().CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = scene().CreateGameObject("Panel", &canvas.transform());
    auto& r = panel.AddComponent<RectTransform>();
    r.anchoredPosition = {-300, 0};  // left of the edge by 300 units, 200 wide
    r.sizeDelta = {200, 200};
    panel.AddComponent<Image>().sprite = "panel";
    Render(960, 540);
    // The panel spans canvas x 560..760 of 1920, i.e. target x 280..380: its edge stays hard.
    EXPECT_EQ(target->PixelAt(281, 270).r, 255);
    EXPECT_EQ(target->PixelAt(278, 270).r, 0);
}

// A world at rest is drawn once and then reused; any change to it shows at once.
TEST_F(BlurTest, AWorldAtRestIsReusedUntilSomethingInItChanges) {
    GameObject& mover = Object({-3, 2});
    Sprite(mover, "square", {1, 0, 0, 1}, 5);
    for (int frame = 0; frame < 3; ++frame) Render(960, 540);
    EXPECT_TRUE(Near(At({-3, 2}), {255, 0, 0, 255}));
    mover.transform().SetPosition({-3, -2, 0});
    Render(960, 540);
    EXPECT_TRUE(Near(At({-3, -2}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At({-3, 2}), {0, 0, 0, 255}));
    blur->downsample = 2;
    blur->blurIterations = 2;
    blur->SetEnabled(true);
    for (int frame = 0; frame < 3; ++frame) Render(960, 540);
    EXPECT_GT(EdgePair().first, 0);
    blur->SetEnabled(false);
    Render(960, 540);
    EXPECT_EQ(EdgePair(), std::make_pair(0, 255));
}

}  // namespace
}  // namespace Engine
