// One 1920 x 1080 frame of a full board through the software target: the work the window does
// sixty times a second. The board holds 72 tiles, 25 pieces, 5 hearts, a trail, a burst and the
// game screen's buttons; "collect" is the walk that builds the draw list, "draw" the rasterising.
// Blur on is the menu's setting (downsample 1, three blur passes). "Resting" frames show a board
// that does not move, whose world image the target reuses; only the canvas is drawn again.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace Engine;

// Builds one fixed board in the shared runtime scene, then times turning it into a draw list and
// into pixels. BuildBoard places everything through the small helpers below and steps the runtime
// a few frames, so that the trail and the burst have run before anything is measured. Frame
// collects and draws that scene over and over, with the blur and the reuse of the world image as
// switches, while BM_CollectOnly stops at the list. The timed loops never step the runtime, so the
// scene's content stays the same from one iteration to the next.
constexpr Vec2 kScreen{1920, 1080};

// Position and rotation are local: they count from the parent when one is given, and from the
// world's origin otherwise.
GameObject& At(const char* name, Vec2 p, float degrees = 0, Transform* parent = nullptr) {
    GameObject& g = Runtime::scene().CreateGameObject(name, parent);
    g.transform().SetLocalPosition({p.x, p.y, 0});
    g.transform().SetLocalEulerAngles({0, 0, degrees});
    return g;
}

// The board uses order -100 for the noise, 0 for tiles, 10 for pieces, 30 for characters and 40
// for hearts.
SpriteRenderer& Sprite(GameObject& g, const char* sprite, int order) {
    auto& r = g.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return r;
}

// Centre of a cell on a 16 by 8 grid laid round the origin: Cell(0, 0) is (-7.5, -3.5) and
// Cell(15, 7) is (7.5, 3.5).
Vec2 Cell(int x, int y) {
    return {static_cast<float>(x) - 7.5f, static_cast<float>(y) - 3.5f};
}

// The position is in canvas units, not board cells. Without a material argument the image gets an
// empty pointer.
void UiButton(Transform& canvas, const char* sprite, Vec2 at,
              std::shared_ptr<Material> material = {}) {
    GameObject& g = Runtime::scene().CreateGameObject(sprite, &canvas);
    auto& r = g.AddComponent<RectTransform>();
    r.anchoredPosition = at;
    r.sizeDelta = {120, 120};
    auto& i = g.AddComponent<Image>();
    i.sprite = sprite;
    i.material = std::move(material);
}

Camera& BuildBoard() {
    // The reset comes first because the helpers add to the runtime's current scene; it also drops
    // the board of an earlier run.
    Runtime::Get().Reset();
    Camera::screenSize = kScreen;
    auto& camera = At("Camera", {0, 0}).AddComponent<Camera>();
    camera.orthographicSize = 5;
    auto& noise = Sprite(At("Noise", {0, 0}), "noise", -100);
    noise.sliced = true;
    // Larger than the view, which is 10 units high and about 17.8 wide at this screen shape, so
    // the noise reaches past every edge.
    noise.size = {20, 11.25f};
    // Columns 1 to 14 without 7 and 8 leave 12, times 6 rows: 72 tiles in two halves of 6 by 6.
    for (int x = 1; x < 15; ++x)
        for (int y = 1; y < 7; ++y)
            if (x != 7 && x != 8) Sprite(At("Tile", Cell(x, y)), "tile", 0);
    const char* pieces[] = {"wall_default", "wall_corner", "wall_pipe",  "wall_lock",
                            "trigger",      "diamond",     "extra_move", "portal",
                            "triangle",     "link_discord"};
    for (int i = 0; i < 23; ++i) {
        // Spreads the pieces without random numbers, so every run gets the same board. For i = 1
        // this gives column 6, row 4; for i = 4 it gives column 7, which falls in the gap and is
        // skipped. Rows alternate between 1 and 4, and i and i + 14 share a cell, so some pieces
        // overlap.
        const int x = 1 + (i * 5) % 14, y = 1 + (i * 3) % 6;
        if (x == 7 || x == 8) continue;
        Sprite(At("Piece", Cell(x, y), static_cast<float>(90 * (i % 4))), pieces[i % 10], 10);
    }
    GameObject& left = At("Left", Cell(2, 3));
    Sprite(left, "character", 30);
    auto& trail = left.AddComponent<TrailRenderer>();
    trail.color = {1, 0.7f, 0.4f, 0.6f};
    Sprite(At("Right", Cell(12, 4)), "character", 30);
    // The hearts are children placed from x = -2 to 2, which centres the row on this parent; the
    // first three are full.
    GameObject& hearts = At("Hearts", {0, 4});
    for (int i = 0; i < 5; ++i)
        Sprite(At("Heart", {static_cast<float>(i) - 2, 0}, 0, &hearts.transform()),
               i < 3 ? "heart_full" : "heart_empty", 40);
    auto& burst = At("Burst", Cell(5, 5)).AddComponent<ParticleSystem>();
    burst.Play();
    GameObject& canvas = Runtime::scene().CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    UiButton(canvas.transform(), "button_menu", {-780, 420});
    UiButton(canvas.transform(), "button_undo", {640, 420});
    UiButton(canvas.transform(), "button_restart", {780, 420});
    auto fill = std::make_shared<Material>("Clean");
    fill->SetFloat("_FillAmount", 0.6f);
    // Placed exactly over the restart button, with a material of its own for the fill amount.
    UiButton(canvas.transform(), "button_fill", {780, 420}, fill);
    // Moves the left character from x = -5.5 to -3.5 in steps of 0.4, with a frame after each,
    // because a trail needs movement. The burst runs for the same six frames, a tenth of a second.
    for (int f = 0; f < 6; ++f) {
        left.transform().SetPosition(
            {Cell(2, 3).x + 0.4f * static_cast<float>(f), Cell(2, 3).y, 0});
        Runtime::Get().Step(1.0f / 60.0f);
    }
    return camera;
}

// The atlas and the target are made once, outside the timing. BuildBoard resets the runtime, so
// the camera it returns is valid only until the next reset.
void Frame(benchmark::State& state, bool blur, bool resting = false) {
    const SpriteAtlas atlas = SpriteAtlas::Build(SpriteAtlas::PixelsPerUnitFor(kScreen.y, 5),
                                                 Canvas::ScaleFactorFor(kScreen));
    Camera& camera = BuildBoard();
    if (blur) {
        auto& b = camera.gameObject().AddComponent<Blur>();
        b.downsample = 1;
        b.blurIterations = 2;
        b.SetEnabled(true);
    }
    SoftwareTarget target(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    // A board in motion draws everything every frame; one at rest reuses its world image.
    target.SetWorldCache(resting);
    DrawList list;
    for (auto _ : state) {
        Renderer::Collect(Runtime::scene(), atlas, kScreen, list);
        target.Draw(list);
        benchmark::DoNotOptimize(target.image().data());
    }
    // Items in the last list collected, to read the time against.
    state.counters["items"] = static_cast<double>(list.items.size());
    Runtime::Get().Reset();
}

void BM_FullBoardFrame(benchmark::State& state) {
    Frame(state, false);
}
void BM_FullBoardFrameBlurred(benchmark::State& state) {
    Frame(state, true);
}
// The first iteration still has to draw the world image; the later ones can reuse it.
void BM_RestingBoardFrame(benchmark::State& state) {
    Frame(state, false, true);
}
void BM_RestingBoardFrameBlurred(benchmark::State& state) {
    Frame(state, true, true);
}

void BM_CollectOnly(benchmark::State& state) {
    // 108 pixels per unit is the 1080 pixel height over the view's 10 units.
    const SpriteAtlas atlas = SpriteAtlas::Build(108, 1);
    BuildBoard();
    DrawList list;
    for (auto _ : state) {
        Renderer::Collect(Runtime::scene(), atlas, kScreen, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    Runtime::Get().Reset();
}

}  // namespace

BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullBoardFrameBlurred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestingBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestingBoardFrameBlurred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectOnly)->Unit(benchmark::kMicrosecond);
