#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Rgba32.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBlur.h"
#include "engine/render/Sprite.h"

namespace Engine {

class FontRasterizer;

// Draws a frame's draw list into an RGBA8 image of any size, on the CPU: sprites are scaled and
// turned with bilinear filtering (and a smaller level of the sprite when drawn much smaller), their
// edges anti-aliased by the sprites' clear borders; trails and fills get analytic coverage. The
// window presents this image, the screenshot command writes it as PNG.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height);

    void Resize(int width, int height);
    int width() const { return frame_.width(); }
    int height() const { return frame_.height(); }
    // Premultiplied pixels, rows from the top (opaque after a frame, so as good as straight).
    const Bitmap& image() const { return frame_; }

    // Text needs a rasteriser; without one, text items draw nothing. Not owned.
    void SetFontRasterizer(FontRasterizer* fonts) { fonts_ = fonts; }

    // The whole frame: background, world, the camera blur when on, then the UI. A world that draws
    // exactly as in the last frame (a board at rest, the blurred board behind an open menu) is
    // copied from the last frame instead of drawn again.
    void Draw(const DrawList& list);
    // Turns that reuse off and on (on by default); benchmarks of drawing itself turn it off.
    void SetWorldCache(bool on);

    bool WritePng(const std::string& path, std::string* error = nullptr) const;
    // Straight colour of a pixel, x from the left and y from the top.
    Rgba32 PixelAt(int x, int y) const { return frame_.StraightAt(x, y); }

    // The pieces of Draw, for tools and tests that compose their own frames.
    void Clear(Rgba color);
    void DrawItem(const Engine::DrawItem& item, const DrawList& list);
    void BlurFrame(int downsample, int blurIterations);

private:
    struct CachedText {
        Sprite sprite;
        bool drawn = false;  // the rasteriser drew something
        uint64_t lastUsed = 0;
    };

    void DrawSprite(const Engine::DrawItem& item, const Sprite* sprite);
    void DrawText(const Engine::DrawItem& item, bool touchOnly = false);
    void DrawTrail(const Engine::DrawItem& item, const DrawList& list);

    Bitmap frame_;
    Bitmap world_;        // the last frame's world, blurred if it was
    DrawList worldList_;  // what it showed
    bool worldValid_ = false;
    bool worldCache_ = true;
    FontRasterizer* fonts_ = nullptr;
    FrameBlur blur_;
    std::unordered_map<std::string, CachedText> texts_;
    uint64_t frameNumber_ = 0;
    std::vector<float> coverage_;
    std::vector<int32_t> columns_;
    std::vector<uint32_t> row_;
    struct Run {
        int start, length;
        bool contiguous;
    };
    std::vector<Run> runs_;
};

}  // namespace Engine
