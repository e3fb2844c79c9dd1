#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sanitizer/lsan_interface.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UIText.h"

#include "PictureComparison.h"

namespace Engine {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

GameObject& At(const char* name, Vec2 p, float degrees = 0, Transform* parent = nullptr) {
    GameObject& g = Runtime::scene().CreateGameObject(name, parent);
    g.transform().SetLocalPosition({p.x, p.y, 0});
    g.transform().SetLocalEulerAngles({0, 0, degrees});
    return g;
}

SpriteRenderer& Put(GameObject& g, const char* sprite, int order) {
    auto& r = g.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return r;
}

GameObject& UiElement(Transform& parent, const char* name, Vec2 at, Vec2 size) {
    GameObject& g = Runtime::scene().CreateGameObject(name, &parent);
    auto& r = g.AddComponent<RectTransform>();
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return g;
}

GameObject* slider = nullptr;  // the character with the trail
Image* faded = nullptr;        // a half-transparent image of the canvas

// Every way of drawing at once: a tiled background, plain, turned and scaled sprites, a sliced
// panel, a trail, a particle burst, world text, and a canvas with a plain rectangle, a radial and
// a vertical fill, a grey image, a half-transparent one and text.
Camera& BuildScene() {
    Runtime::Get().Reset();
    Camera::screenSize = {kWidth, kHeight};
    auto& camera = At("Camera", {0, 0}).AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = {0.1f, 0.12f, 0.2f, 1};
    auto& noise = Put(At("Noise", {0, 0}), "noise", -100);
    noise.sliced = true;
    noise.size = {20, 11.25f};
    for (int x = 1; x < 15; ++x)
        for (int y = 1; y < 7; ++y)
            if (x != 7 && x != 8)
                Put(At("Tile", {static_cast<float>(x) - 7.5f, static_cast<float>(y) - 3.5f}),
                    "tile", 0);
    const char* pieces[] = {"wall_default", "wall_corner", "wall_pipe", "wall_lock", "trigger",
                            "diamond",      "extra_move",  "portal",    "triangle"};
    for (int i = 0; i < 18; ++i) {
        const int x = 1 + (i * 5) % 14, y = 1 + (i * 3) % 6;
        if (x == 7 || x == 8) continue;
        Put(At("Piece", {static_cast<float>(x) - 7.5f, static_cast<float>(y) - 3.5f},
               static_cast<float>(30 * i)),
            pieces[i % 9], 10);
    }
    GameObject& big = At("Big", {0, 0});
    big.transform().SetLocalScale({2.5f, 2.5f, 1});
    Put(big, "character", 20);
    GameObject& left = At("Left", {-5.5f, -0.5f});
    slider = &left;
    Put(left, "character", 30);
    auto& trail = left.AddComponent<TrailRenderer>();
    trail.color = {1, 0.7f, 0.4f, 0.8f};
    auto& burst = At("Burst", {4.5f, 1.5f}).AddComponent<ParticleSystem>();
    burst.Play();
    auto& number = At("Number", {0, 4.2f}).AddComponent<TextMesh>();
    number.text = "07";
    number.color = {1, 1, 1, 1};

    GameObject& canvas = Runtime::scene().CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    Transform& root = canvas.transform();
    UiElement(root, "Panel", {-600, -300}, {500, 300}).AddComponent<Image>().color = {0.9f, 0.3f,
                                                                                      0.3f, 0.7f};
    auto radial = std::make_shared<Material>("Clean");
    radial->SetFloat("_FillAmount", 0.65f);
    auto& restart = UiElement(root, "Restart", {780, 420}, {140, 140}).AddComponent<Image>();
    restart.sprite = "button_restart";
    restart.material = radial;
    auto vertical = std::make_shared<Material>("Rise", Material::FillMethod::Vertical);
    vertical->SetFloat("_FillAmount", 0.4f);
    auto& rising = UiElement(root, "Rising", {600, 420}, {140, 140}).AddComponent<Image>();
    rising.sprite = "button_undo";
    rising.material = vertical;
    auto grey = std::make_shared<Material>("Locked");
    grey->SetFloat("_Intensity", 1.0f);
    auto& locked = UiElement(root, "Locked", {-780, 420}, {140, 140}).AddComponent<Image>();
    locked.sprite = "button_menu";
    locked.material = grey;
    auto& fadedImage = UiElement(root, "Faded", {-600, 420}, {140, 140}).AddComponent<Image>();
    fadedImage.sprite = "button_menu";
    fadedImage.color = {1, 1, 1, 0.5f};
    faded = &fadedImage;
    auto& label = UiElement(root, "Label", {0, -420}, {900, 120}).AddComponent<UIText>();
    label.text = "Level select";
    label.fontSize = 72;
    label.color = {1, 0.95f, 0.8f, 1};
    for (int f = 0; f < 8; ++f) {
        left.transform().SetPosition({-5.5f + 0.45f * static_cast<float>(f), -0.5f, 0});
        Runtime::Get().Step(1.0f / 60.0f);
    }
    return camera;
}

class SdlRenderTargetTest : public ::testing::TestWithParam<SdlOffscreenTarget::Kind> {
protected:
    void SetUp() override {
        // Mesa's drivers leave a few allocations behind once unloaded; they are not ours.
        if (GetParam() == SdlOffscreenTarget::Kind::Gpu) __lsan_disable();
        std::string error;
        if (!target.Open(GetParam(), kWidth, kHeight, error))
            GTEST_SKIP() << "no such renderer here: " << error;
        ASSERT_TRUE(fonts.OpenDefault(error)) << error;
        target.SetFontRasterizer(&fonts);
        reference.SetFontRasterizer(&fonts);
    }
    void TearDown() override {
        target.Close();
        Runtime::Get().Reset();
        Camera::screenSize = {1920, 1080};
        if (GetParam() == SdlOffscreenTarget::Kind::Gpu) __lsan_enable();
    }

    // Draws the scene both ways; ZENTREL_PICTURE_DIR keeps both pictures for a look.
    Testing::Comparison DrawBoth(const std::string& name) {
        const Vec2 size{kWidth, kHeight};
        if (!atlas)
            atlas = std::make_unique<SpriteAtlas>(SpriteAtlas::Build(
                SpriteAtlas::PixelsPerUnitFor(size.y, 5), Canvas::ScaleFactorFor(size)));
        DrawList& list = lastList;
        Renderer::Collect(Runtime::scene(), *atlas, size, list);
        reference.Draw(list);
        Bitmap& picture = lastPicture;
        EXPECT_TRUE(target.Draw(list, picture));
        if (const char* dir = std::getenv("ZENTREL_PICTURE_DIR")) {
            const std::filesystem::path d(dir);
            PngFile::Write((d / (name + "-reference.png")).string(), reference.image());
            PngFile::Write((d / (name + "-" + target.rendererName() + ".png")).string(), picture);
        }
        return Testing::Compare(reference.image(), picture);
    }

    // Pixels of the last picture, drawn over the one before, that differ from a fresh drawing.
    int DifferingFromAWholeDrawing() {
        SdlOffscreenTarget fresh;
        std::string error;
        EXPECT_TRUE(fresh.Open(GetParam(), kWidth, kHeight, error)) << error;
        fresh.SetFontRasterizer(&fonts);
        Bitmap whole;
        EXPECT_TRUE(fresh.Draw(lastList, whole));
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba32 p = lastPicture.StraightAt(x, y), q = whole.StraightAt(x, y);
                if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2)
                    ++differing;
            }
        return differing;
    }

    SdlOffscreenTarget target;
    SoftwareTarget reference{kWidth, kHeight};
    std::unique_ptr<SpriteAtlas> atlas;  // built at the first drawing, kept for the next
    DrawList lastList;
    Bitmap lastPicture;
    SdlFont fonts;
};

// SDL's software renderer samples its textures without filtering, so it stands in for a GPU
// with a looser tolerance than a real one.
float Tolerance(SdlOffscreenTarget::Kind kind, bool worst) {
    if (kind == SdlOffscreenTarget::Kind::Gpu) return worst ? 10.0f : 2.0f;
    return worst ? 16.0f : 8.0f;
}

TEST_P(SdlRenderTargetTest, DrawsTheSamePictureAsTheSoftwareTarget) {
    BuildScene();
    const Testing::Comparison c = DrawBoth("scene");
    EXPECT_LT(c.worst, Tolerance(GetParam(), true)) << target.rendererName();
    EXPECT_LT(c.mean, Tolerance(GetParam(), false)) << target.rendererName();
}

TEST_P(SdlRenderTargetTest, BlursTheWorldAsMuchAsTheSoftwareTarget) {
    Camera& camera = BuildScene();
    auto& blur = camera.gameObject().AddComponent<Blur>();
    blur.downsample = 1;
    blur.blurIterations = 2;
    blur.SetEnabled(true);
    Testing::Comparison c = DrawBoth("blurred");
    EXPECT_LT(c.worst, Tolerance(GetParam(), true)) << target.rendererName();
    EXPECT_LT(c.mean, Tolerance(GetParam(), false)) << target.rendererName();
    // Drawn again from the kept blur, with the canvas changed on top.
    faded->color.a = 0.2f;
    c = DrawBoth("blurred-again");
    EXPECT_LT(c.worst, Tolerance(GetParam(), true)) << target.rendererName();
    EXPECT_LT(DifferingFromAWholeDrawing(), kWidth * kHeight / 200);
    // A piece moving under the blur (the board behind the open menu goes on living): blurred
    // again, redrawn where that shows, and still what a whole drawing shows.
    slider->transform().SetPosition({-1.0f, -0.5f, 0});
    Runtime::Get().Step(1.0f / 60.0f);
    c = DrawBoth("blurred-moved");
    EXPECT_LT(c.worst, Tolerance(GetParam(), true)) << target.rendererName();
    const int differing = DifferingFromAWholeDrawing();
    if (GetParam() == SdlOffscreenTarget::Kind::Gpu)
        EXPECT_EQ(differing, 0);
    else
        EXPECT_LT(differing, kWidth * kHeight / 200);
}

// A frame where only a little moved redraws only around it, and still shows what a whole new
// drawing shows.
TEST_P(SdlRenderTargetTest, RedrawsAroundWhatMovedAndMatchesAWholeDrawing) {
    BuildScene();
    DrawBoth("before");
    for (int f = 0; f < 6; ++f) {
        slider->transform().SetPosition({-2.0f + 0.3f * static_cast<float>(f), -0.5f, 0});
        Runtime::Get().Step(1.0f / 60.0f);
    }
    const Testing::Comparison c = DrawBoth("moved");
    EXPECT_LT(c.worst, Tolerance(GetParam(), true)) << target.rendererName();
    const int differing = DifferingFromAWholeDrawing();
    // SDL's software renderer rounds its unfiltered samples a little differently inside a clip
    // rectangle; a GPU draws the same pixels.
    if (GetParam() == SdlOffscreenTarget::Kind::Gpu)
        EXPECT_EQ(differing, 0);
    else
        EXPECT_LT(differing, kWidth * kHeight / 200);
}

// A cascade over the board (tiles apart from each other shrinking at once) changes more boxes
// than a frame is redrawn in: they merge into fewer, larger ones, and the picture is still a
// whole drawing's.
TEST_P(SdlRenderTargetTest, ACascadeRedrawnInMergedPartsMatchesAWholeDrawing) {
    BuildScene();
    DrawBoth("before-cascade");
    int shrunk = 0;
    for (SpriteRenderer* r : Runtime::scene().FindObjectsOfType<SpriteRenderer>()) {
        Transform& t = r->gameObject().transform();
        const int x = static_cast<int>(std::lround(t.localPosition().x + 7.5f));
        const int y = static_cast<int>(std::lround(t.localPosition().y + 3.5f));
        if (r->sprite != "tile" || x % 2 || y % 2) continue;
        t.SetLocalScale({0.8f, 0.8f, 1});
        ++shrunk;
    }
    ASSERT_GT(shrunk, 16);
    Runtime::Get().Step(1.0f / 60.0f);
    const Testing::Comparison c = DrawBoth("cascade");
    EXPECT_LT(c.worst, Tolerance(GetParam(), true)) << target.rendererName();
    const int differing = DifferingFromAWholeDrawing();
    if (GetParam() == SdlOffscreenTarget::Kind::Gpu)
        EXPECT_EQ(differing, 0);
    else
        EXPECT_LT(differing, kWidth * kHeight / 200);
}

// In a cascade tiles fold to nothing and leave the frame's list, or come back into it, and the
// items after them shift: a redraw of the rest around what came and went still shows what a
// whole drawing shows.
TEST_P(SdlRenderTargetTest, TilesLeavingAndComingBackAreRedrawnAsAWholeDrawing) {
    BuildScene();
    // Only the tiles change: the burst and the trail, which move with time, are put away.
    for (ParticleSystem* p : Runtime::scene().FindObjectsOfType<ParticleSystem>())
        p->gameObject().SetActive(false);
    slider->SetActive(false);
    DrawBoth("before-folding");
    std::vector<Transform*> tiles;
    for (SpriteRenderer* r : Runtime::scene().FindObjectsOfType<SpriteRenderer>())
        if (r->sprite == "tile") tiles.push_back(&r->gameObject().transform());
    ASSERT_GT(tiles.size(), 30u);
    // A few tiles apart from each other fold, come back, and others fold: few enough that the
    // frame is redrawn in parts.
    const size_t whole = lastList.items.size();
    const int foldedOf[] = {0, -1, 5};
    for (const int folded : foldedOf) {
        size_t fewer = 0;
        for (size_t t = 0; t < tiles.size(); ++t) {
            const bool fold = static_cast<int>(t % 16) == folded;
            tiles[t]->SetLocalScale({1, fold ? 0.0f : 1.0f, 1});
            fewer += fold;
        }
        Runtime::Get().Step(1.0f / 60.0f);
        const Testing::Comparison c = DrawBoth("folded-" + std::to_string(folded));
        EXPECT_EQ(lastList.items.size(), whole - fewer);
        EXPECT_LT(c.worst, Tolerance(GetParam(), true)) << target.rendererName();
        const int differing = DifferingFromAWholeDrawing();
        if (GetParam() == SdlOffscreenTarget::Kind::Gpu)
            EXPECT_EQ(differing, 0) << "folded " << folded;
        else
            EXPECT_LT(differing, kWidth * kHeight / 200) << "folded " << folded;
    }
}

// A piece that keeps moving over a board that stays has the board kept drawn under it; the
// frames still show what a whole drawing shows, after the piece has moved on, when something
// under it changes after all, and when the piece goes under the canvas.
TEST_P(SdlRenderTargetTest, PiecesMovingOverAKeptBoardMatchAWholeDrawing) {
    BuildScene();
    // Large enough for the board under it to be worth keeping.
    slider->transform().SetLocalScale({4, 4, 1});
    DrawBoth("before-moving");
    Bitmap picture;
    auto step = [&](int f) {
        slider->transform().SetPosition({-5.5f + 0.05f * static_cast<float>(f), -0.5f, 0});
        Runtime::Get().Step(1.0f / 60.0f);
        Renderer::Collect(Runtime::scene(), *atlas, {kWidth, kHeight}, lastList);
        ASSERT_TRUE(target.Draw(lastList, picture));
    };
    for (int f = 0; f < 70; ++f) step(f);
    auto matches = [&](const char* when) {
        lastPicture = picture;
        const int differing = DifferingFromAWholeDrawing();
        if (GetParam() == SdlOffscreenTarget::Kind::Gpu)
            EXPECT_EQ(differing, 0) << when;
        else
            EXPECT_LT(differing, kWidth * kHeight / 200) << when;
    };
    matches("moving");
    // A tile the piece went over shrinks: the kept board is redrawn there.
    for (SpriteRenderer* r : Runtime::scene().FindObjectsOfType<SpriteRenderer>()) {
        Transform& t = r->gameObject().transform();
        if (r->sprite == "tile" && std::fabs(t.localPosition().x + 3.5f) < 0.1f &&
            std::fabs(t.localPosition().y + 0.5f) < 0.1f)
            t.SetLocalScale({0.6f, 0.6f, 1});
    }
    for (int f = 70; f < 74; ++f) step(f);
    matches("a tile changed under it");
    // Tiles apart from each other fold to nothing and leave the list under the kept board, then
    // come back, as in a cascade: the board is redrawn where each was.
    std::vector<Transform*> tiles;
    for (SpriteRenderer* r : Runtime::scene().FindObjectsOfType<SpriteRenderer>())
        if (r->sprite == "tile") tiles.push_back(&r->gameObject().transform());
    ASSERT_GT(tiles.size(), 30u);
    for (const size_t t : {size_t{3}, size_t{17}, size_t{29}}) tiles[t]->SetLocalScale({1, 0, 1});
    for (int f = 74; f < 77; ++f) step(f);
    matches("tiles left under it");
    for (const size_t t : {size_t{3}, size_t{17}, size_t{29}}) tiles[t]->SetLocalScale({1, 1, 1});
    for (int f = 77; f < 80; ++f) step(f);
    matches("tiles came back under it");
    // A piece put on the board, in the column without tiles and under everything but the
    // grain, comes among the kept items in the list.
    Put(At("Piece", {-0.5f, -0.5f}), "diamond", -50);
    for (int f = 80; f < 84; ++f) step(f);
    matches("a piece put in under it");
    // Past the middle, the piece goes under the big character and the canvas's panel.
    for (int f = 84; f < 200; f += 8) step(f);
    matches("moved on");
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRenderTargetTest,
                         ::testing::Values(SdlOffscreenTarget::Kind::SdlSoftware,
                                           SdlOffscreenTarget::Kind::Gpu),
                         [](const auto& info) {
                             return info.param == SdlOffscreenTarget::Kind::Gpu ? "Gpu"
                                                                                : "SdlSoftware";
                         });

}  // namespace
}  // namespace Engine
