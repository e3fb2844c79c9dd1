#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/render/Material.h"
#include "engine/render/UIText.h"

namespace Engine {

struct Sprite;

// One thing to draw. Its geometry is a rectangle in the item's own units (world units for the
// world, canvas units for the UI) and a map from those units to target pixels (origin top-left,
// y down).
struct DrawItem {
    enum class Kind : uint8_t { Sprite, Text, Trail };
    enum class Mode : uint8_t { Simple, Sliced, Tiled };

    Kind kind = Kind::Sprite;
    Mode mode = Mode::Simple;
    const Sprite* sprite = nullptr;
    Affine2 toTarget;
    Vec2 rectMin{}, rectMax{};  // sprite: the nominal rectangle; text: the layout box
    float unitScale = 1;        // item units per sprite unit, for kept borders and tiles
    Rgba color{};               // straight; alpha already includes canvas groups
    float fillAmount = 1;
    Material::FillMethod fillMethod = Material::FillMethod::Radial360;
    float grey = 0;
    // Text.
    std::string text;
    float fontSize = 0;  // em height in item units
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    // Trail: a run of points in DrawList::trailPoints.
    uint32_t firstPoint = 0, pointCount = 0;

    bool operator==(const DrawItem&) const = default;
};

// A point of a trail, already in target pixels.
struct TrailPoint {
    Vec2 position;
    float width;  // pixels
    float alpha;  // 0..1, times the item's colour

    bool operator==(const TrailPoint&) const = default;
};

// A frame, ready to draw: the background, the world in order, then the UI. The camera blur, when
// on, applies to everything before `uiStart`.
struct DrawList {
    Vec2 targetSize{};
    Rgba background{0, 0, 0, 1};
    std::vector<DrawItem> items;
    size_t uiStart = 0;
    bool blur = false;
    int blurDownsample = 0;
    int blurIterations = 0;
    std::vector<TrailPoint> trailPoints;
    uint64_t atlasSerial = 0;  // which build of the atlas the sprite pointers belong to

    // Whether the world part (everything the blur covers) would draw the same pixels.
    bool SameWorldAs(const DrawList& o) const {
        return targetSize == o.targetSize && background == o.background && blur == o.blur &&
               (!blur ||
                (blurDownsample == o.blurDownsample && blurIterations == o.blurIterations)) &&
               atlasSerial == o.atlasSerial && uiStart == o.uiStart &&
               trailPoints == o.trailPoints &&
               std::equal(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(uiStart),
                          o.items.begin());
    }

    // Whether the whole frame would draw the same pixels.
    bool SameFrameAs(const DrawList& o) const { return SameWorldAs(o) && items == o.items; }

    void Clear() {
        items.clear();
        trailPoints.clear();
        uiStart = 0;
        blur = false;
    }
};

}  // namespace Engine
