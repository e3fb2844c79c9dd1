#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Bitmap.h"

namespace Engine {

// A rasterised sprite of the atlas. Its nominal rectangle is `size` units (world units, or canvas
// units for UI art) with the pivot at `pivot` (fractions of the size). The image holds `padding`
// extra texels on every side, transparent or soft (glows, shadows), so that bilinear filtering
// gives clean edges; a drawn quad grows by the padding too.
//
// Its levels' pixels may be left out (an atlas that draws them again when asked, for a target
// that keeps its own copies on the GPU); the image's size and its number of levels are always
// known.
struct Sprite {
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;  // units kept unscaled when sliced
    };

    std::string name;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Border border;
    bool tiled = false;        // sliced drawing repeats the image instead of stretching it
    bool canvasUnits = false;  // UI art: units are canvas units
    float texelsPerUnit = 100;
    int padding = 0;
    int imageWidth = 0, imageHeight = 0;  // level 0, in texels
    size_t levelCount = 0;
    std::vector<Bitmap> levels;  // level 0 and its halvings, down to a few texels; or none

    // A sprite drawn as other sprites of the atlas, with no image of its own: a grid of thin
    // lines over a whole field costs the texels of one line instead of the field's. Each piece is
    // the named sprite with its pivot at `offset` (units), turned by `rotation` degrees.
    struct Piece {
        std::string sprite;
        Vec2 offset{};
        float rotation = 0;
    };
    std::vector<Piece> pieces;

    const Bitmap& image() const { return levels.front(); }
    // Level 0 and its halvings down to a few texels (only level 0 when `single`), as the sizes.
    void SetImageSize(int width, int height, bool single) {
        imageWidth = width;
        imageHeight = height;
        levelCount = 1;
        if (single) return;
        while (width > 4 && height > 4) {
            width = (width + 1) / 2;
            height = (height + 1) / 2;
            ++levelCount;
        }
    }
    bool composite() const { return !pieces.empty(); }
    bool sliceable() const {
        return border.left > 0 || border.right > 0 || border.bottom > 0 || border.top > 0;
    }
};

}  // namespace Engine
