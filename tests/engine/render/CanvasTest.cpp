/*
 * Tests UI layout and drawing by rendering small scenes and reading pixels back, and checks one
 * tween of a material property. The fixture puts a Canvas in the scene, Element hangs a rectangle
 * under a parent, and Picture gives it an image. Positions are canvas units counted from the
 * bottom left, and the canvas's scale factor turns them into screen pixels. Camera::screenSize
 * therefore has to match the rendered size before a pixel is looked up.
 */
#include <memory>

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIText.h"
#include "engine/render/UITweens.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

// Draws every character as a solid block half as wide as the pixel size, one line high.
class BlockFont : public FontRasterizer {
public:
    // Lets a test tell reused text from text that was rasterised again.
    int renders = 0;
    bool Render(std::string_view text, int pixelSize, bool, Align, TextImage& out) override {
        ++renders;
        // "abcd" at pixel size 40 gives 4 * 40 / 2 = 80 wide, 40 high and a baseline of 32.
        out.width = static_cast<int>(text.size()) * pixelSize / 2;
        out.height = pixelSize;
        out.baseline = pixelSize * 4 / 5;
        out.alpha.assign(static_cast<size_t>(out.width) * out.height, 255);
        return true;
    }
};

class CanvasTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        canvas = &scene().CreateGameObject("Canvas").AddComponent<Canvas>();
    }

    RectTransform& Element(Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                           Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& g = scene().CreateGameObject("Element", &parent);
        auto& r = g.AddComponent<RectTransform>();
        // With both anchors at one point, sizeDelta is the full size. A test that wants stretching
        // moves them apart afterwards.
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        r.pivot = pivot;
        return r;
    }
    Image& Picture(RectTransform& r, Rgba color = {}) {
        auto& i = r.gameObject().AddComponent<Image>();
        i.sprite = "panel";
        i.color = color;
        return i;
    }
    // The canvas point's pixel, for a target of the current screen size.
    Rgba32 AtCanvas(Vec2 p) const {
        const float s = canvas->scaleFactor();
        // Canvas y grows upwards while target rows count down from the top. The - 1 keeps y = 0
        // inside the target: with 1080 rows it lands on row 1079.
        return target->PixelAt(static_cast<int>(p.x * s),
                               target->height() - 1 - static_cast<int>(p.y * s));
    }

    Canvas* canvas = nullptr;
};

TEST_F(CanvasTest, TheCanvasScalesWithTheGeometricMeanOfWidthAndHeight) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    // The scale is sqrt(width / 1920 * height / 1080). For 1440 x 1080 that is sqrt(0.75), about
    // 0.866, and the canvas becomes about 1663 x 1247 units.
    for (Case c :
         {Case{{1920, 1080}, 1.0f}, Case{{3840, 2160}, 2.0f}, Case{{1280, 720}, 2.0f / 3.0f},
          Case{{1440, 1080}, std::sqrt(0.75f)}, Case{{2520, 1080}, std::sqrt(2520.0f / 1920.0f)}}) {
        SCOPED_TRACE(c.screen.x);
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-4f);
        // Narrower screens show more height, wider ones more width; 16:9 shows exactly 1920 x 1080.
        const Vec2 units = canvas->Size(c.screen);
        EXPECT_NEAR(units.x / units.y, c.screen.x / c.screen.y, 1e-4f);
        EXPECT_NEAR(units.x * units.y, 1920.0f * 1080.0f, 2.0f);
    }
}

// A 200 x 100 rectangle hung from the top-right corner, 40 units in: where it is drawn, where it
// takes the pointer, at two screen sizes, and once turned.
TEST_F(CanvasTest, ARectLaysOutFromItsAnchorsAndTakesThePointerWhereItIsDrawn) {
    // The first size is 16:9 at scale 1/6, the second 4:3 at about 0.289, so a layout that ignored
    // the aspect ratio would fail the second round.
    for (Vec2 screen : {Vec2{320, 180}, Vec2{480, 360}}) {
        SCOPED_TRACE(screen.x);
        Camera::screenSize = screen;
        auto& r = Element(canvas->transform(), {1, 1}, {-40, -40}, {200, 100}, {1, 1});
        Picture(r, {1, 0, 0, 1});
        Render(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const Vec2 size = canvas->size();
        // Its corners in canvas units, origin bottom-left.
        const Vec2 hi{size.x - 40, size.y - 40}, lo = hi - Vec2{200, 100};
        EXPECT_EQ(r.CanvasPosition(), hi);
        const float s = canvas->scaleFactor();
        // No flip is needed here: Contains counts y from the bottom, as the canvas does.
        auto screenPoint = [s](Vec2 canvasPoint) { return canvasPoint * s; };
        EXPECT_TRUE(r.Contains(screenPoint(lo + Vec2{5, 5})));
        EXPECT_TRUE(r.Contains(screenPoint(hi - Vec2{5, 5})));
        EXPECT_FALSE(r.Contains(screenPoint(hi + Vec2{5, 5})));
        EXPECT_FALSE(r.Contains(screenPoint(lo - Vec2{5, 0})));
        EXPECT_TRUE(Near(AtCanvas(lo + Vec2{10, 10}), {255, 0, 0, 255}));
        EXPECT_TRUE(Near(AtCanvas(hi + Vec2{10, 10}), {0, 0, 0, 255}));
        // Turned a quarter about its pivot (the top-right corner), it hangs to the right instead.
        r.transform().SetLocalEulerAngles({0, 0, 90});
        EXPECT_FALSE(r.Contains(screenPoint(lo + Vec2{5, 5})));
        // The quarter turn is counter-clockwise and takes an offset (x, y) from the pivot to (-y,
        // x). The rectangle covered x -200..0 and y -100..0; now it covers x 0..100 and y -200..0,
        // which holds (20, -150).
        EXPECT_TRUE(r.Contains(screenPoint(hi + Vec2{20, -150})));
        scene().Destroy(&r.gameObject());
    }
}

TEST_F(CanvasTest, StretchedAnchorsFollowTheParentAndScaleIsAboutThePivot) {
    auto& parent = Element(canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& child = Element(parent.transform(), {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // With the anchors on the parent's corners, sizeDelta is added to the parent's size: 400 - 20
    // by 200 - 20.
    child.anchorMin = {0, 0};
    child.anchorMax = {1, 1};
    EXPECT_EQ(child.SizeIn({1920, 1080}), Vec2(380, 180));
    child.transform().SetLocalScale({0.5f, 0.5f, 1});
    Camera::screenSize = {1920, 1080};
    const Vec2 c{960, 540};
    // Half of 380 x 180 reaches 95 by 45 from the centre, so (90, 40) is in and (100, 50) is out.
    // Unscaled, both would be in.
    EXPECT_TRUE(child.Contains(c + Vec2{90, 40}));
    EXPECT_FALSE(child.Contains(c + Vec2{100, 50}));
}

TEST_F(CanvasTest, CanvasGroupsMultiplyTheirAlphaDownTheBranch) {
    struct Case {
        const char* name;
        float outer, inner;
        bool ignoreParent;
        int red;
    };
    // The last figure is the red expected over black: 255 * 0.5 * 0.5 is 63.75, so 64. In the
    // third case the outer 0.2 plays no part and 255 * 0.5 rounds to 128.
    const Case cases[] = {{"both opaque", 1, 1, false, 255},
                          {"half of a half", 0.5f, 0.5f, false, 64},
                          {"the inner group ignores the outer", 0.2f, 0.5f, true, 128},
                          {"a transparent group hides everything", 0, 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a scene without the earlier pictures. Ending on SetUp keeps the calls
        // paired with the TearDown that gtest runs after the test.
        TearDown();
        SetUp();
        auto& outer = Element(canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 300});
        outer.gameObject().AddComponent<CanvasGroup>().alpha = c.outer;
        auto& inner = Element(outer.transform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
        auto& group = inner.gameObject().AddComponent<CanvasGroup>();
        group.alpha = c.inner;
        group.ignoreParentGroups = c.ignoreParent;
        Picture(inner, {1, 0, 0, 1});
        Render();
        EXPECT_TRUE(
            Near(AtCanvas(canvas->size() * 0.5f), {static_cast<uint8_t>(c.red), 0, 0, 255}));
        EXPECT_NEAR(CanvasGroup::GroupAlpha(inner.gameObject()),
                    c.ignoreParent ? c.inner : c.outer * c.inner, 1e-6f);
    }
}

// The fill sweeps clockwise from twelve o'clock (or up from the bottom); intensity greys.
TEST_F(CanvasTest, MaterialsFillAndGreyTheImage) {
    Camera::screenSize = {1920, 1080};
    auto& r = Element(canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& image = Picture(r, {1, 0.5f, 0, 1});
    image.material = std::make_shared<Material>("Clean");
    const Vec2 c{960, 540};
    const Vec2 upperRight = c + Vec2{100, 100}, lowerRight = c + Vec2{100, -100},
               lowerLeft = c + Vec2{-100, -100}, upperLeft = c + Vec2{-100, 100};
    auto drawn = [this](Vec2 p) { return AtCanvas(p).r > 128; };

    image.material->SetFloat("_FillAmount", 0.25f);
    Render(1920, 1080);
    EXPECT_TRUE(drawn(upperRight));
    EXPECT_FALSE(drawn(lowerRight));
    EXPECT_FALSE(drawn(lowerLeft));
    EXPECT_FALSE(drawn(upperLeft));

    // 0.6 of a turn is 216 degrees. The lower right point lies at 135 and (-40, -150) at about
    // 195, so both are filled; the upper left point at 315 is not.
    image.material->SetFloat("_FillAmount", 0.6f);
    Render(1920, 1080);
    EXPECT_TRUE(drawn(lowerRight));
    EXPECT_TRUE(drawn(c + Vec2{-40, -150}));  // just past half way round
    EXPECT_FALSE(drawn(upperLeft));

    image.material->fillMethod = Material::FillMethod::Vertical;
    image.material->SetFloat("_FillAmount", 0.5f);
    Render(1920, 1080);
    EXPECT_TRUE(drawn(lowerLeft));
    EXPECT_FALSE(drawn(upperLeft));

    image.material->SetFloat("_FillAmount", 0.0f);
    Render(1920, 1080);
    EXPECT_FALSE(drawn(lowerLeft));

    // The image must be filled again, because the colour is read at its centre.
    image.material->SetFloat("_FillAmount", 1.0f);
    image.material->SetFloat("_Intensity", 0.0f);
    Render(1920, 1080);
    EXPECT_TRUE(Near(AtCanvas(c), {255, 128, 0, 255}));
    image.material->SetFloat("_Intensity", 1.0f);
    Render(1920, 1080);
    const Rgba32 grey = AtCanvas(c);
    EXPECT_NEAR(grey.r, grey.g, 2);
    EXPECT_NEAR(grey.g, grey.b, 2);
    // The expected grey weighs red and green: (255 * 77 + 128 * 150) / 256 is 151 in whole
    // numbers. Blue is 0 and adds nothing.
    EXPECT_NEAR(grey.r, (255 * 77 + 128 * 150) / 256, 3);
}

TEST_F(CanvasTest, TextSitsInItsRectangleByAlignment) {
    BlockFont font;
    Camera::screenSize = {1920, 1080};
    auto& r = Element(canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 200});
    auto& text = r.gameObject().AddComponent<UIText>();
    text.text = "abcd";  // 4 x 20 = 80 units wide, 40 high at font size 40
    text.fontSize = 40;
    Render(1920, 1080);
    target->SetFontRasterizer(&font);
    struct Case {
        TextAnchor anchor;
        Vec2 inside, outside;  // offsets from the rectangle's centre
    };
    // The rectangle reaches 300 by 100 from its centre and the text is 80 x 40. UpperRight
    // therefore covers x 220..300 and y 60..100, which holds (290, 90) but not (290, 0).
    const Case cases[] = {{TextAnchor::MiddleCenter, {0, 0}, {50, 0}},
                          {TextAnchor::MiddleLeft, {-290, 0}, {0, 0}},
                          {TextAnchor::UpperRight, {290, 90}, {290, 0}},
                          {TextAnchor::LowerCenter, {30, -90}, {0, 0}}};
    const Vec2 c{960, 540};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.anchor));
        text.alignment = k.anchor;
        Render(1920, 1080);
        EXPECT_TRUE(Near(AtCanvas(c + k.inside), {255, 255, 255, 255}));
        EXPECT_TRUE(Near(AtCanvas(c + k.outside), {0, 0, 0, 255}));
    }
    // The same text at the same size is rasterised once per alignment column, not every frame.
    const int renders = font.renders;
    Render(1920, 1080);
    // The loop's last alignment was drawn once more, so the count must not move.
    EXPECT_EQ(font.renders, renders);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// The restart button's fill: a tween of the shared material's property, which lets the material
// go when nobody else holds it.
TEST(UITweensTest, AMaterialPropertyTweensAndOutlivesNoOne) {
    // The manager is shared by the whole process, so tweens left from elsewhere are cleared before
    // the test and its own after it.
    TweenManager::Get().Clear();
    auto material = std::make_shared<Material>("Clean");
    material->SetFloat("_FillAmount", 0);
    auto tween = UITweens::Float(material, "_FillAmount", 1, 1.0f);
    tween->SetEase(Ease::Linear);
    TweenManager::Get().Update(0.5f, 0.5f);
    EXPECT_NEAR(material->fillAmount(), 0.5f, 1e-5f);
    EXPECT_TRUE(TweenManager::Get().IsTweening(material.get()));
    material.reset();
    // 0.5 + 0.25 falls short of the full second, so the tween has not simply run out: it ends
    // because its material is gone.
    TweenManager::Get().Update(0.25f, 0.25f);
    EXPECT_FALSE(tween->IsActive());
    TweenManager::Get().Clear();
}

}  // namespace
}  // namespace Engine
