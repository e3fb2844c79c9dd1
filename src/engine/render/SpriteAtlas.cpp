/*
 * Loads the palette and the sprite recipes of an art folder and turns them into atlas sprites.
 * Build parses each recipe, measures it, and then stores its pieces, paints its levels, or keeps
 * the recipe so that LevelPixels can paint it on request. Measure has to run before Paint, which
 * takes the image size, density and padding from the measured sprite. Both pixel modes share Paint
 * and the same repeated halving, so a level comes out alike either way.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AssetDir.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRecipe.h"

namespace Engine {

namespace {

// Two texels of clear border around every sprite: room for bilinear filtering at the edges.
constexpr int kPadding = 2;
// Textures larger than this are drawn at a lower density (a 4K splash logo needs no more).
constexpr int kMaxTexels = 4096;

// The sprite's frame and image size at `tpu` texels per unit, without pixels.
Sprite Measure(const SpriteRecipe& r, float tpu) {
    Sprite s;
    s.name = r.name;
    s.size = r.size;
    s.pivot = r.pivot;
    s.border = r.border;
    s.tiled = r.tiled;
    s.canvasUnits = r.canvasUnits;
    // The margin counts on both sides. A sprite 50 units long without margin would need 5400
    // texels at 108 per unit, so its density drops to 4096 / 50 = 81.92. The padding is added
    // later and may take the image slightly past the limit.
    const float longest = std::max(r.size.x, r.size.y) + 2 * r.margin;
    tpu = std::min(tpu, static_cast<float>(kMaxTexels) / longest);
    // A tiled image must repeat without seams: whole texels and no padding; a cut one lies
    // against its neighbours: no padding either.
    s.padding = r.tiled || r.cut ? 0 : kPadding + static_cast<int>(std::ceil(r.margin * tpu));
    // The small subtraction absorbs float error: 70.00001 texels stay 70 instead of becoming 71,
    // while 70.4 still rounds up.
    int w = static_cast<int>(std::ceil(r.size.x * tpu - 1e-3f)) + 2 * s.padding;
    int h = static_cast<int>(std::ceil(r.size.y * tpu - 1e-3f)) + 2 * s.padding;
    if (r.tiled) {
        w = std::max(1, static_cast<int>(std::lround(r.size.x * tpu)));
        h = std::max(1, static_cast<int>(std::lround(r.size.y * tpu)));
    }
    s.texelsPerUnit = tpu;
    // Tiled sprites are drawn near their own density, so they need no smaller levels.
    s.SetImageSize(w, h, r.tiled);
    return s;
}

Bitmap Paint(const SpriteRecipe& r, const Sprite& s) {
    // The rectangle is centred on the origin whatever the pivot, so recipe coordinates count from
    // the sprite's middle.
    return ShapePainter(s.imageWidth, s.imageHeight, r.size * -0.5f, r.size * 0.5f,
                        s.texelsPerUnit, s.padding)
        .Draw(r.shapes);
}

}  // namespace

std::filesystem::path SpriteAtlas::DefaultDirectory() {
    return AssetDir::Root() / "art";
}

float SpriteAtlas::PixelsPerUnitFor(float targetHeight, float orthographicSize) {
    // A target 1080 pixels high with an orthographic size of 5 gives 1080 / 10 = 108.
    return orthographicSize > 0 ? targetHeight / (2.0f * orthographicSize) : 100.0f;
}

SpriteAtlas SpriteAtlas::Build(float pixelsPerUnit, float canvasPixelsPerUnit,
                               const std::filesystem::path& dir, Pixels pixels) {
    // The negated test also rejects NaN, which a plain "<= 0" would let through.
    if (!(pixelsPerUnit > 0))
        throw std::runtime_error("sprite atlas: pixels per unit must be positive");
    if (!(canvasPixelsPerUnit > 0)) canvasPixelsPerUnit = pixelsPerUnit / 108.0f;
    // Shared by all builds and raised before use, so the first atlas gets 1 and 0 is left to one
    // that was never built.
    static uint64_t builds = 0;
    SpriteAtlas atlas;
    atlas.serial_ = ++builds;
    atlas.pixels_ = pixels;
    atlas.pixelsPerUnit_ = pixelsPerUnit;
    atlas.canvasPixelsPerUnit_ = canvasPixelsPerUnit;
    atlas.palette_ = Palette::Load(dir / "palette.json");

    const auto file = dir / "sprites.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions off, bad JSON yields a discarded value, which the next check reports with
    // the file's path.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("sprites") || !j["sprites"].is_object())
        throw std::runtime_error(file.string() + ": expected {\"sprites\": {...}}");
    const nlohmann::json parts = j.value("parts", nlohmann::json::object());
    for (auto& [name, value] : j["sprites"].items()) {
        SpriteRecipe recipe;
        try {
            recipe = SpriteRecipe::Parse(name, value, atlas.palette_, parts);
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ": " + e.what());
        }
        Sprite sprite = Measure(recipe, recipe.canvasUnits ? canvasPixelsPerUnit : pixelsPerUnit);
        // A composite keeps its measured size and pivot but gets no image or levels, so
        // LevelPixels returns an empty bitmap for it.
        if (!recipe.pieces.empty()) {
            sprite.pieces = std::move(recipe.pieces);
            sprite.imageWidth = sprite.imageHeight = 0;
            sprite.levelCount = 0;
        } else if (pixels == Pixels::Kept) {
            sprite.levels.push_back(Paint(recipe, sprite));
            while (sprite.levels.size() < sprite.levelCount)
                sprite.levels.push_back(sprite.levels.back().HalfSize());
        } else {
            atlas.recipes_.emplace(name, std::move(recipe));
        }
        atlas.sprites_.emplace(name, std::move(sprite));
    }
    // Checked after the loop, so a piece may name a sprite that is read later. Refusing composites
    // as pieces keeps nesting one deep and rules out cycles.
    for (const auto& [name, sprite] : atlas.sprites_)
        for (const Sprite::Piece& piece : sprite.pieces) {
            const Sprite* p = atlas.Find(piece.sprite);
            if (!p || p->composite())
                throw std::runtime_error(file.string() + ": sprite \"" + name + "\": piece \"" +
                                         piece.sprite + "\" is not a sprite with shapes");
        }
    return atlas;
}

Bitmap SpriteAtlas::LevelPixels(const Sprite& sprite, size_t level) const {
    if (level < sprite.levels.size()) return sprite.levels[level];
    auto it = recipes_.find(sprite.name);
    if (it == recipes_.end() || level >= sprite.levelCount) return {};
    // Nothing is cached: asking for level 2 paints level 0 again and halves it twice.
    Bitmap image = Paint(it->second, sprite);
    for (size_t i = 0; i < level; ++i) image = image.HalfSize();
    return image;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : sprites_) out.push_back(name);
    return out;
}

}  // namespace Engine
