// artpreview: draws the art set the way the game shows it, for looking at while drawing it.
//   artpreview [--out DIR] [--ppu N] [--size WxH] [--sprite NAME]
// writes DIR/sheet.png (every sprite on a contact sheet), DIR/board.png (a mock game screen),
// DIR/board_blur.png (the same behind the menu blur) and DIR/splash.png; with --sprite, only
// DIR/NAME.png, that sprite alone on the sheet's background.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace Engine;

namespace {

struct Options {
    std::filesystem::path out = ".";
    float ppu = 0;  // 0: from the target height
    int width = 1920, height = 1080;
    std::string sprite;
};

// Reads flags that each take one value. An unknown flag, a missing value or a size that is not
// positive gives false, which main answers with the usage text.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop does not take that value for the next flag; at the
        // end of the arguments it gives null.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--out") {
            const char* v = next();
            if (!v) return false;
            o.out = v;
        } else if (a == "--ppu") {
            const char* v = next();
            if (!v) return false;
            o.ppu = std::stof(v);
        } else if (a == "--sprite") {
            const char* v = next();
            if (!v) return false;
            o.sprite = v;
        } else if (a == "--size") {
            const char* v = next();
            // Both numbers must be read, as in 1280x720; a lone "1280" yields one and is refused.
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) return false;
        } else {
            return false;
        }
    }
    return o.width > 0 && o.height > 0;
}

// The path of a written file goes to standard output and a failure to standard error, so the
// output can be used as a list of files.
bool Save(const SoftwareTarget& target, const std::filesystem::path& file) {
    std::string error;
    if (!target.WritePng(file.string(), &error)) {
        std::cerr << "artpreview: " << error << "\n";
        return false;
    }
    std::cout << file.string() << "\n";
    return true;
}

// Every sprite in a grid, each in a cell of 1.3 world units.
bool Sheet(const SpriteAtlas& atlas, const Options& o) {
    std::vector<std::string> names = atlas.Names();
    if (!o.sprite.empty()) {
        // The name is checked before it replaces the list, so the lookups in the drawing loop find
        // a sprite for it.
        if (!atlas.Find(o.sprite)) {
            std::cerr << "artpreview: no sprite named " << o.sprite << "\n";
            return false;
        }
        names = {o.sprite};
    }
    const float ppu = atlas.pixelsPerUnit();
    // At 108 pixels a unit a cell is 140 pixels, the fraction being dropped. The columns never
    // outnumber the sprites, so with --sprite the sheet shrinks to a single cell.
    const int cell = static_cast<int>(1.3f * ppu),
              columns = std::min<int>(8, static_cast<int>(names.size()));
    // Rounds up, so 17 sprites in 8 columns take (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    SoftwareTarget target(cell * columns, cell * rows);
    target.Clear(atlas.palette().Get("background"));
    DrawList list;
    for (size_t i = 0; i < names.size(); ++i) {
        const Sprite* s = atlas.Find(names[i]);
        const Vec2 centre{(static_cast<float>(i % columns) + 0.5f) * static_cast<float>(cell),
                          (static_cast<float>(i / columns) + 0.5f) * static_cast<float>(cell)};
        // Canvas art is shrunk to fit its cell; world art is shown at its size.
        float k = s->canvasUnits ? 0.85f * static_cast<float>(cell) / std::max(s->size.x, s->size.y)
                                 : ppu;
        // Tiled art is also fitted to the cell, whichever units it uses, and for the same reason
        // gets no tile beneath it below.
        if (s->tiled) k = 0.85f * static_cast<float>(cell) / std::max(s->size.x, s->size.y);
        DrawItem tile;
        if (!s->canvasUnits && names[i] != "tile" && !s->tiled && atlas.Find("tile")) {
            // Board pieces sit on a tile, as in the game.
            tile.sprite = atlas.Find("tile");
            tile.rectMin = {-0.5f, -0.5f};
            tile.rectMax = {0.5f, 0.5f};
            // The scale applies first and the translation second. Its y is negative because sprite
            // units grow upwards while the rows of the target grow downwards. The tile uses ppu,
            // the same scale as the world art that lies on it.
            tile.toTarget = Affine2::Translate(centre) * Affine2::Scale({ppu, -ppu});
            target.DrawItem(tile, list);
        }
        DrawItem it;
        it.sprite = s;
        it.mode = s->tiled ? DrawItem::Mode::Tiled : DrawItem::Mode::Simple;
        // Places the rectangle so that the pivot falls on the centre of the cell: a pivot of 0.5
        // on a sprite 1 unit wide spans -0.5 to 0.5, while a pivot of 0 spans 0 to 1 and leans to
        // the right.
        it.rectMin = {-s->pivot.x * s->size.x, -s->pivot.y * s->size.y};
        it.rectMax = {(1 - s->pivot.x) * s->size.x, (1 - s->pivot.y) * s->size.y};
        it.toTarget = Affine2::Translate(centre) * Affine2::Scale({k, -k});
        // The item serves only as a template here: its transform is replaced before PieceItems
        // splits it, and the pieces are drawn in place of the item itself.
        if (s->composite()) {
            // A sprite made of pieces is shrunk to fit its cell like canvas art.
            const float fit = 0.85f * static_cast<float>(cell) / std::max(s->size.x, s->size.y);
            it.toTarget = Affine2::Translate(centre) * Affine2::Scale({fit, -fit});
            for (const DrawItem& piece : Renderer::PieceItems(it, atlas)) target.DrawItem(piece, list);
            continue;
        }
        target.DrawItem(it, list);
    }
    return Save(target, o.out / (o.sprite.empty() ? "sheet.png" : o.sprite + ".png"));
}

// Adds an object to the runtime's current scene, so a builder has to reset the runtime before its
// first call. Position and angle are local to the parent when there is one, which lets the hearts
// and jumper parts below be placed relative to their owner.
GameObject& Object(const char* name, Vec2 at, float degrees = 0, Transform* parent = nullptr) {
    GameObject& g = Runtime::scene().CreateGameObject(name, parent);
    g.transform().SetLocalPosition({at.x, at.y, 0});
    g.transform().SetLocalEulerAngles({0, 0, degrees});
    return g;
}

// From here on, the plain name Sprite inside this namespace means this function and hides the
// engine type that Sheet uses above. Code added below that needs the type has to write
// Engine::Sprite.
SpriteRenderer& Sprite(GameObject& g, const char* sprite, int order, Rgba color = {}) {
    auto& r = g.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    r.color = color;
    return r;
}

// Turns a board cell into the world position of its centre, with the 16 by 8 board centred on the
// origin: Cell(0, 0) is (-7.5, -3.5), Cell(15, 7) is (7.5, 3.5) and Cell(2, 2) is (-5.5, -1.5).
Vec2 Cell(int x, int y) {
    return {static_cast<float>(x) - 7.5f, static_cast<float>(y) - 3.5f};
}

// Both anchors are the same point, so the element keeps the given size instead of stretching with
// its parent, and the position is an offset from that point.
GameObject& UiElement(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& g = Runtime::scene().CreateGameObject(name, &parent);
    auto& r = g.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return g;
}

Image& UiImage(GameObject& g, const char* sprite, Rgba color = {}) {
    auto& i = g.AddComponent<Image>();
    i.sprite = sprite;
    i.color = color;
    return i;
}

// A mock level: both halves with one of every piece, the hearts, a trail, a burst and the buttons.
void BuildBoard(const SpriteAtlas& atlas, Vec2 screen) {
    // Starts from an empty runtime, so objects of an earlier scene do not show up in the picture.
    // The screen size follows at once because the noise below takes its width from the camera's
    // aspect.
    Runtime::Get().Reset();
    Camera::screenSize = screen;
    const Palette& pal = atlas.palette();
    GameObject& camObj = Object("Main Camera", {0, 0});
    auto& cam = camObj.AddComponent<Camera>();
    // This is the same 5 that main passes to PixelsPerUnitFor. If one changes without the other,
    // the atlas is no longer built at the scale at which the board is shown.
    cam.orthographicSize = 5;
    cam.backgroundColor = pal.Get("background");
    GameObject& noise = Object("Noise", {0, 0});
    auto& n = Sprite(noise, "noise", -100);
    n.sliced = true;
    // Slightly larger than the view, which is 10 units tall: at 16:9 the noise spans 20 by 11.25
    // units and so reaches past every edge.
    n.size = {cam.Aspect() * 11.25f, 11.25f};

    // Leaves out the outer ring and the two middle columns, which gives two halves of 6 by 6
    // tiles: columns 1 to 6 and 9 to 14.
    for (int x = 1; x < 15; ++x)
        for (int y = 1; y < 7; ++y)
            if (x != 7 && x != 8) Sprite(Object("Tile", Cell(x, y)), "tile", 0);

    const Rgba warm = pal.Get("characterLeft"), cool = pal.Get("characterRight");
    GameObject& left = Object("Left", Cell(2, 2));
    Sprite(left, "character", 30, warm);
    auto& trail = left.AddComponent<TrailRenderer>();
    trail.time = 0.18f;
    trail.startWidth = 0.6f;
    trail.color = warm.WithAlpha(0.55f);
    // One below the character's 30, so the trail stays behind the character that leaves it.
    trail.sortingOrder = 29;
    Sprite(Object("Right", Cell(12, 5)), "character", 30, cool);

    // The sorting orders stack the board: noise at -100, tiles at 0, triangle lines at 5, walls at
    // 10, portals and springs at 12, jumper heads at 13, pickups, triggers and links at 15,
    // triangles at 20, characters at 30 and hearts at 40. A new piece needs an order that fits
    // between its neighbours.
    Sprite(Object("Wall", Cell(4, 2)), "wall_default", 10);
    Sprite(Object("Corner", Cell(5, 4)), "wall_corner", 10);
    Sprite(Object("Corner", Cell(3, 6), 90), "wall_corner", 10);
    Sprite(Object("Pipe", Cell(2, 4)), "wall_pipe", 10);
    Sprite(Object("Pipe", Cell(10, 3), 90), "wall_pipe", 10);
    Sprite(Object("Lock", Cell(6, 5)), "wall_lock", 10);
    Sprite(Object("Trigger", Cell(4, 5)), "trigger", 15);
    Sprite(Object("Diamond", Cell(6, 1)), "diamond", 15);
    Sprite(Object("Diamond", Cell(9, 6)), "diamond", 15);
    Sprite(Object("Extra", Cell(1, 5)), "extra_move", 15);
    Sprite(Object("Extra", Cell(13, 2)), "extra_move", 15);
    // Portals stand on the border between two cells, hence the half unit: this one lies between
    // columns 11 and 12, and the next, turned by 90 degrees, between rows 4 and 5.
    Sprite(Object("Portal", Cell(11, 1) + Vec2{0.5f, 0}), "portal", 12);
    Sprite(Object("Portal", Cell(14, 4) + Vec2{0, 0.5f}, 90), "portal", 12);
    // A jumper on the back border of its cell, facing +x; its pad and spring at the cell centre.
    GameObject& jumper = Object("Jumper", Cell(9, 2) - Vec2{0.5f, 0});
    Sprite(Object("Head", {0.5f, 0}, 0, &jumper.transform()), "jumper_head", 13);
    auto& spring = Sprite(Object("Spring", {0.5f, 0}, 0, &jumper.transform()), "jumper_spring", 12);
    spring.sliced = true;
    // This jumper hangs on the top border of its cell. Turned by -90 degrees, its local +x points
    // down, so the children's x offsets lead into the cell. It also shows a second pose, with the
    // spring stretched to 1.15 and the head 0.085 units nearer the border.
    GameObject& jumper2 = Object("Jumper", Cell(3, 1) - Vec2{0, -0.5f}, -90);
    Sprite(Object("Head", {0.415f, 0}, 0, &jumper2.transform()), "jumper_head", 13);
    auto& spring2 =
        Sprite(Object("Spring", {0.5f, 0}, 0, &jumper2.transform()), "jumper_spring", 12);
    spring2.sliced = true;
    spring2.size = {1, 1.15f};
    Sprite(Object("Triangle", Cell(11, 5)), "triangle", 20);
    Sprite(Object("Line", Cell(11, 5) - Vec2{0, 0.5f}), "triangle_line", 5);
    Sprite(Object("Triangle", Cell(13, 4), -90), "triangle", 20);
    Sprite(Object("Line", Cell(13, 4) - Vec2{-0.5f, 0}, -90), "triangle_line", 5);
    Sprite(Object("Link", Cell(10, 4)), "link_discord", 15);
    Sprite(Object("Link", Cell(14, 6)), "link_steam", 15);

    // The hearts are laid out around their parent, at -2 to 2, so the row is centred on x = 1 and
    // moves as a whole. The first three are full and the last two empty.
    GameObject& hearts = Object("Hearts", {1, 4.0f});
    for (int i = 0; i < 5; ++i)
        Sprite(Object("Heart", {static_cast<float>(i) - 2.0f, 0}, 0, &hearts.transform()),
               i < 3 ? "heart_full" : "heart_empty", 40);

    GameObject& burst = Object("Burst", Cell(12, 2));
    auto& ps = burst.AddComponent<ParticleSystem>();
    ps.burstCount = 14;
    ps.speed = 3.5f;
    ps.startSize = 0.16f;
    ps.color = pal.Get("diamond");
    // Has to start before the steps at the end of this function, which carry the particles
    // outwards; a picture taken without them would show the burst at its first instant.
    ps.Play();

    // The canvas: menu at the top left, undo and restart at the top right.
    GameObject& canvasObj = Runtime::scene().CreateGameObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    const Rgba ui = pal.Get("ui");
    // With the anchor in the middle, positions are offsets from the centre of the canvas, so a y
    // of 420 is near the top.
    UiImage(UiElement("Menu", canvasObj.transform(), {0.5f, 0.5f}, {-780, 420}, {120, 120}),
            "button_menu", ui);
    UiImage(UiElement("Undo", canvasObj.transform(), {0.5f, 0.5f}, {640, 420}, {120, 120}),
            "button_undo", ui);
    GameObject& restart =
        UiElement("Restart", canvasObj.transform(), {0.5f, 0.5f}, {780, 420}, {120, 120});
    UiImage(restart, "button_restart", pal.Get("uiHover"));
    auto& fill = UiImage(UiElement("Fill", restart.transform(), {0.5f, 0.5f}, {0, 0}, {120, 120}),
                         "button_fill", pal.Get("uiHover"));
    // The material is created for this image alone, so setting the fill amount changes no other
    // button. At 0.62 the button looks as it does part of the way through a hold.
    fill.material = std::make_shared<Material>("Clean");
    fill.material->SetFloat("_FillAmount", 0.62f);
    // The fill is a child of the button, so this one rotation tilts both together.
    restart.transform().SetLocalEulerAngles({0, 0, -15});

    // Move the left character to the right over a few frames so that it leaves a trail.
    for (int f = 0; f < 8; ++f) {
        // The position is set before each step so that the trail sees it move. Frame 0 stays at
        // the start and frame 7 is 7 * 0.35 = 2.45 units further on. The eight steps last about
        // 0.13 s, less than the trail's 0.18, so the start of the path has not yet faded out.
        left.transform().SetPosition(
            {Cell(2, 2).x + 0.35f * static_cast<float>(f), Cell(2, 2).y, 0});
        Runtime::Get().Step(1.0f / 60.0f);
    }
}

// Replaces the board with a scene that has only a camera and a canvas. Nothing in it moves, so it
// can be collected without a step.
void BuildSplash(const SpriteAtlas& atlas, Vec2 screen) {
    Runtime::Get().Reset();
    Camera::screenSize = screen;
    GameObject& camObj = Object("Main Camera", {0, 0});
    auto& cam = camObj.AddComponent<Camera>();
    cam.backgroundColor = atlas.palette().Get("backgroundDeep");
    GameObject& canvasObj = Runtime::scene().CreateGameObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    GameObject& logo = UiElement("Logo", canvasObj.transform(), {0.5f, 0.5f}, {0, 92}, {360, 360});
    logo.transform().SetLocalEulerAngles({0, 0, 30});
    UiImage(logo, "halvek_logo");
    UiImage(UiElement("Word", canvasObj.transform(), {0.5f, 0.5f}, {0, -190}, {600, 140}),
            "halvek_wordmark", atlas.palette().Get("ui"));
}

}  // namespace

// Exits with 2 for bad arguments, 1 when something cannot be drawn or written, and 0 otherwise.
// The pictures are written one after another, and the first failure stops the rest, leaving the
// earlier files in place.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: artpreview [--out DIR] [--ppu N] [--size WxH]\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(o.out);
        const Vec2 screen{static_cast<float>(o.width), static_cast<float>(o.height)};
        // Unless --ppu is given, the scale follows from the height of the picture and the board
        // camera's 5, so the sprites are rasterised at the size at which the board needs them.
        const float ppu = o.ppu > 0 ? o.ppu : SpriteAtlas::PixelsPerUnitFor(screen.y, 5.0f);
        const SpriteAtlas atlas = SpriteAtlas::Build(ppu, Canvas::ScaleFactorFor(screen));
        if (!Sheet(atlas, o)) return 1;
        // A single sprite needs no scene, so the run ends before the board is built.
        if (!o.sprite.empty()) return 0;

        SoftwareTarget target(o.width, o.height);
        DrawList list;
        BuildBoard(atlas, screen);
        Renderer::Collect(Runtime::scene(), atlas, screen, list);
        target.Draw(list);
        if (!Save(target, o.out / "board.png")) return 1;
        // The blur is added to the scene already drawn, with no step in between, so trail and
        // particles are the same in both pictures. BuildBoard has to come first, since it makes
        // the camera looked up here.
        auto& blur = Renderer::MainCamera(Runtime::scene())->gameObject().AddComponent<Blur>();
        blur.SetEnabled(true);
        blur.downsample = 1;
        blur.blurIterations = 2;
        Renderer::Collect(Runtime::scene(), atlas, screen, list);
        target.Draw(list);
        if (!Save(target, o.out / "board_blur.png")) return 1;

        // Resets the runtime, and with it the scene that owns the blurred camera, so the blur
        // reference must not be used after this call.
        BuildSplash(atlas, screen);
        Renderer::Collect(Runtime::scene(), atlas, screen, list);
        target.Draw(list);
        if (!Save(target, o.out / "splash.png")) return 1;
        // Empties the scene while the atlas and the target still exist.
        Runtime::Get().Reset();
    } catch (const std::exception& e) {
        std::cerr << "artpreview: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
