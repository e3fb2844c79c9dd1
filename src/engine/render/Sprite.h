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
    std::vector<Bitmap> levels;  // level 0 and its halvings, down to a few texels

    const Bitmap& image() const { return levels.front(); }
    bool sliceable() const {
        return border.left > 0 || border.right > 0 || border.bottom > 0 || border.top > 0;
    }
};

}  // namespace Engine
