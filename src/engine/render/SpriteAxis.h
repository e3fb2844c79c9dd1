#pragma once

#include <cmath>
#include <cstddef>

#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace Engine {

// How a sprite item's rectangle lands on its sprite's image along one axis: a distance along the
// axis (item units, from the rectangle's left or top edge) to a texel coordinate of the full-size
// image, for each way of drawing. Every drawing target maps sprites through this, so they agree.
struct SpriteAxis {
    DrawItem::Mode mode = DrawItem::Mode::Simple;
    float start = 0;         // the edge distances count from
    bool flip = false;       // distances run against the axis (y: downward from the top)
    float length = 0;        // the rectangle's extent
    float pad = 0;           // texels of clear border
    float nominal = 0;       // texels of the rectangle
    float rate = 1;          // texels per unit: simple, tiled, the stretched middle of a sliced one
    float bLo = 0, bHi = 0;  // sliced: kept border lengths in item units
    float sLo = 1, sHi = 1;  // sliced: texels per unit across the borders
    float period = 1;        // tiled: texels in one repeat
    float extLo = 0, extHi = 0;  // units of padding drawn beyond each edge

    // The axis of `item` drawn with `sprite`: x, or y when `yAxis`.
    static SpriteAxis For(const DrawItem& item, const Sprite& sprite, bool yAxis);
    // The image level whose texels come closest to one per pixel, for an item whose map from
    // target pixels to item units is `inverse`.
    static size_t LevelFor(const DrawItem& item, const Sprite& sprite, const SpriteAxis& ax,
                           const SpriteAxis& ay, const Affine2& inverse);

    // Distance from the start edge for an item coordinate.
    float Distance(float u) const { return flip ? start - u : u - start; }

    float Map(float u) const {
        const float d = Distance(u);
        switch (mode) {
            case DrawItem::Mode::Simple:
                return pad + d * rate;
            case DrawItem::Mode::Sliced: {
                if (d < bLo) return pad + d * sLo;
                const float e = length - d;
                if (e < bHi) return pad + nominal - e * sHi;
                return pad + bLo * sLo + (d - bLo) * rate;
            }
            case DrawItem::Mode::Tiled: {
                const float t = std::fmod(d * rate, period);
                return t < 0 ? t + period : t;
            }
        }
        return 0;
    }
    // The texel rate that decides the image level: the kept corners of a sliced sprite.
    float DetailRate() const {
        return mode == DrawItem::Mode::Sliced ? (sLo > sHi ? sLo : sHi) : rate;
    }
};

}  // namespace Engine
