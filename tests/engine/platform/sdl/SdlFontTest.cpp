/*
 * Checks the SDL font on its own and behind the software render target. The fixture opens the
 * default font before each test, and the tests look at the rendered TextImage through its size,
 * its baseline and its row-by-row alpha. Renderings are compared with one another instead of with
 * stored pictures. The last test goes from a scene through Renderer::Collect and a draw list to
 * pixels of the target.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UIText.h"

namespace Engine {
namespace {

// The columns that hold any ink, as [first, last].
std::pair<int, int> InkColumns(const TextImage& img) {
    // Both ends start outside the picture, so an image without ink gives {width, -1}, a first
    // column past the last. Alpha of 128 or less does not count, which keeps faint edge pixels
    // from widening the range.
    int first = img.width, last = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.alpha[static_cast<size_t>(y) * img.width + x] > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

class SdlFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.OpenDefault(error)) << error;
    }
    SdlFont font;
};

TEST_F(SdlFontTest, RendersTextAtTheAskedSizeWithItsLinesAligned) {
    TextImage small, large, bold;
    ASSERT_TRUE(font.Render("Level 07", 20, false, FontRasterizer::Align::Left, small));
    ASSERT_TRUE(font.Render("Level 07", 40, false, FontRasterizer::Align::Left, large));
    ASSERT_TRUE(font.Render("Level 07", 40, true, FontRasterizer::Align::Left, bold));
    EXPECT_NEAR(static_cast<float>(large.width) / static_cast<float>(small.width), 2.0f, 0.2f);
    EXPECT_NEAR(static_cast<float>(large.height) / static_cast<float>(small.height), 2.0f, 0.2f);
    EXPECT_GT(bold.width, large.width);
    EXPECT_GT(large.baseline, 0);
    EXPECT_LT(large.baseline, large.height);

    // Two lines, the short one set right: it ends where the long one ends.
    TextImage two, longLine;
    ASSERT_TRUE(font.Render("a long line\nend", 30, false, FontRasterizer::Align::Right, two));
    ASSERT_TRUE(font.Render("a long line", 30, false, FontRasterizer::Align::Right, longLine));
    EXPECT_EQ(two.width, longLine.width);
    EXPECT_GT(two.height, longLine.height * 3 / 2);
    // Cuts the first line off a copy. Alpha is stored row by row, so dropping longLine.height *
    // width values from the front removes that many top rows. The height has to shrink by the same
    // number, or InkColumns would read past the end.
    TextImage secondLine = two;
    secondLine.height = two.height - longLine.height;
    secondLine.alpha.erase(
        secondLine.alpha.begin(),
        secondLine.alpha.begin() + static_cast<long>(longLine.height) * two.width);
    // Set left, "end" would have its ink begin near column 0.
    EXPECT_GT(InkColumns(secondLine).first, two.width / 2);
    EXPECT_NEAR(InkColumns(secondLine).second, InkColumns(longLine).second, 3);
}

// A text that grows asks for a new size every frame; faces of older sizes are let go and
// opened again when asked for, drawing the same.
TEST_F(SdlFontTest, ManySizesOneAfterTheOtherDrawAsTheFirstTime) {
    TextImage first, again, step;
    ASSERT_TRUE(font.Render("Level 07", 24, true, FontRasterizer::Align::Left, first));
    // Fifty sizes, 10 to 59, bold for the even ones. Bold 24 comes by on the way too, but 35 other
    // sizes follow before it is asked for again.
    for (int size = 10; size < 60; ++size)
        ASSERT_TRUE(font.Render("Level 07", size, size % 2 == 0, FontRasterizer::Align::Left, step))
            << size;
    ASSERT_TRUE(font.Render("Level 07", 24, true, FontRasterizer::Align::Left, again));
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.alpha, first.alpha);
}

TEST_F(SdlFontTest, NothingToDrawOrNoFontAnswersFalse) {
    TextImage img;
    EXPECT_FALSE(font.Render("", 30, false, FontRasterizer::Align::Left, img));
    EXPECT_FALSE(font.Render("x", 0, false, FontRasterizer::Align::Left, img));
    SdlFont missing;
    std::string error;
    EXPECT_FALSE(missing.Open("/nonexistent/font.ttf", "/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(missing.Render("x", 30, false, FontRasterizer::Align::Left, img));
}

// The software target draws UI text through the font: the level number appears where its
// rectangle is.
TEST_F(SdlFontTest, TheSoftwareTargetDrawsTextThroughIt) {
    Runtime::Get().Reset();
    Camera::screenSize = {1920, 1080};
    Runtime::scene().CreateGameObject("Camera").AddComponent<Camera>().backgroundColor = {0, 0, 0,
                                                                                          1};
    GameObject& canvas = Runtime::scene().CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& label = Runtime::scene().CreateGameObject("Label", &canvas.transform());
    auto& r = label.AddComponent<RectTransform>();
    r.anchoredPosition = {-600, 0};
    r.sizeDelta = {400, 120};
    auto& text = label.AddComponent<UIText>();
    text.text = "07";
    text.fontSize = 100;
    const SpriteAtlas atlas = SpriteAtlas::Build(20, 0.25f);
    SoftwareTarget target(1920, 1080);
    target.SetFontRasterizer(&font);
    DrawList list;
    Renderer::Collect(Runtime::scene(), atlas, {1920, 1080}, list);
    target.Draw(list);
    // Every second pixel in both directions is sampled, so the label's rectangle yields 200 * 60 =
    // 12000 samples, and 200 lit ones stand for roughly 800 pixels.
    int ink = 0, stray = 0;
    for (int y = 0; y < 1080; y += 2)
        for (int x = 0; x < 1920; x += 2) {
            const bool lit = target.PixelAt(x, y).r > 128;
            // The rectangle's centre is 600 left of the screen's: 960 - 600 = 360, so a width of
            // 400 covers columns 160 to 559. A height of 120 around 540 covers rows 480 to 599.
            const bool inside = x >= 160 && x < 560 && y >= 480 && y < 600;
            ink += lit && inside;
            stray += lit && !inside;
        }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(stray, 0);
    Runtime::Get().Reset();
}

}  // namespace
}  // namespace Engine
