/*
 * Works out, one axis at a time, how an item's rectangle maps to texels, and which image level
 * suits its size on the target. For fills in the rates and border lengths that Map later reads,
 * and LevelFor needs both finished axes.
 */
#include "engine/render/SpriteAxis.h"

#include <algorithm>

namespace Engine {

SpriteAxis SpriteAxis::For(const DrawItem& item, const Sprite& s, bool yAxis) {
    SpriteAxis ax;
    ax.mode = item.mode;
    ax.flip = yAxis;
    ax.start = yAxis ? item.rectMax.y : item.rectMin.x;
    ax.length = yAxis ? item.rectMax.y - item.rectMin.y : item.rectMax.x - item.rectMin.x;
    ax.pad = static_cast<float>(s.padding);
    const float tpu = s.texelsPerUnit;
    ax.nominal = (yAxis ? s.size.y : s.size.x) * tpu;
    const float unitRate = tpu / std::max(item.unitScale, 1e-6f);
    switch (item.mode) {
        case DrawItem::Mode::Simple:
            // A 200-texel sprite over 4 units has rate 50, so 2 texels of padding reach 0.04 units
            // beyond each edge. An empty rectangle gets rate 0 instead of a division by zero.
            ax.rate = ax.length > 0 ? ax.nominal / ax.length : 0.0f;
            ax.extLo = ax.extHi = ax.rate > 0 ? ax.pad / ax.rate : 0.0f;
            break;
        case DrawItem::Mode::Sliced: {
            // Top and left come first along the walk.
            const float lo = yAxis ? s.border.top : s.border.left;
            const float hi = yAxis ? s.border.bottom : s.border.right;
            ax.bLo = lo * item.unitScale;
            ax.bHi = hi * item.unitScale;
            if (ax.bLo + ax.bHi > ax.length && ax.bLo + ax.bHi > 0) {
                // Too small for its corners: they shrink together, as little as needed.
                const float f = ax.length / (ax.bLo + ax.bHi);
                // Borders of 20 and 20 in a length of 30 become 15 each; the rates below then
                // rise, so the whole border image still fits.
                ax.bLo *= f;
                ax.bHi *= f;
            }
            ax.sLo = ax.bLo > 0 ? lo * tpu / ax.bLo : unitRate;
            ax.sHi = ax.bHi > 0 ? hi * tpu / ax.bHi : unitRate;
            const float mid = ax.length - ax.bLo - ax.bHi;
            // The middle takes the texels the borders leave: 100 nominal less 40, over 120 units,
            // is 0.5 per unit.
            ax.rate = mid > 1e-6f ? (ax.nominal - (lo + hi) * tpu) / mid : 0.0f;
            ax.extLo = ax.pad / ax.sLo;
            ax.extHi = ax.pad / ax.sHi;
            break;
        }
        case DrawItem::Mode::Tiled:
            ax.rate = unitRate;
            ax.period = static_cast<float>(yAxis ? s.imageHeight : s.imageWidth);
            break;
    }
    return ax;
}

size_t SpriteAxis::LevelFor(const DrawItem& item, const Sprite& sprite, const SpriteAxis& ax,
                            const SpriteAxis& ay, const Affine2& inv) {
    if (item.mode == DrawItem::Mode::Tiled) return 0;
    const float rx = ax.DetailRate(), ry = ay.DetailRate();
    const float fx = std::hypot(rx * inv.a, ry * inv.b), fy = std::hypot(rx * inv.c, ry * inv.d);
    const float rho = std::max(fx, fy);
    if (rho <= 1.0f) return 0;
    // The 0.2 moves to a smaller level early: 1.8 texels per pixel already picks level 1, 1.7
    // stays at 0. Needs a levelCount of at least 1, as the subtraction is unsigned.
    return std::min(sprite.levelCount - 1,
                    static_cast<size_t>(std::max(0.0f, std::floor(std::log2(rho) + 0.2f))));
}

}  // namespace Engine
