#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Palette.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRecipe.h"

namespace Engine {

// Every sprite of the game, rasterised from the vector recipes in assets/art at the resolution of
// the target it will be drawn on, so the art stays crisp at any window size. Rebuild it when the
// target's pixel density changes.
//
// A target that keeps the pixels on its own (a GPU's textures) does not need a second copy here:
// built with Pixels::OnDemand, the atlas holds each sprite's size and recipe only and draws a
// level's pixels when asked for them.
class SpriteAtlas {
public:
    enum class Pixels { Kept, OnDemand };

    // World sprites get `pixelsPerUnit` texels per world unit; UI sprites `canvasPixelsPerUnit`
    // per canvas unit (0: pixelsPerUnit / 108, the density of the 1080-unit canvas over a view ten
    // units high). Throws std::runtime_error when a recipe or the palette cannot be read.
    static SpriteAtlas Build(float pixelsPerUnit, float canvasPixelsPerUnit = 0,
                             const std::filesystem::path& artDirectory = DefaultDirectory(),
                             Pixels pixels = Pixels::Kept);
    // The world density that suits a target of that pixel height seen through a camera of that
    // orthographic size (half the view height in world units).
    static float PixelsPerUnitFor(float targetHeight, float orthographicSize);

    static std::filesystem::path DefaultDirectory();

    const Sprite* Find(std::string_view name) const;
    // The pixels of one level of a sprite of this atlas: a copy of the kept ones, or drawn afresh.
    Bitmap LevelPixels(const Sprite& sprite, size_t level) const;
    bool keepsPixels() const { return pixels_ == Pixels::Kept; }
    std::vector<std::string> Names() const;
    const Palette& palette() const { return palette_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    float canvasPixelsPerUnit() const { return canvasPixelsPerUnit_; }
    // Different for every build, so that drawing code can tell a rebuilt atlas from the old one.
    uint64_t serial() const { return serial_; }

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, SpriteRecipe, std::less<>> recipes_;  // only when pixels are not kept
    Pixels pixels_ = Pixels::Kept;
    Palette palette_;
    float pixelsPerUnit_ = 0;
    float canvasPixelsPerUnit_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace Engine
