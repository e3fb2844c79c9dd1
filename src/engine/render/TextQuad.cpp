/*
 * Turns a text item into an image and a textured rectangle. For settles the pixel size, alignment
 * and cache key, Render rasterises with that size and alignment, and Place fits the finished
 * sprite into the item's rectangle. For must have answered true first. For and Place both derive
 * the pixel size from the item's transform, so they need the same item.
 */
#include "engine/render/TextQuad.h"

#include <cmath>

namespace Engine {

namespace {

constexpr int kPad = 1;

}  // namespace

bool TextQuad::For(const DrawItem& item, TextQuad& out) {
    if (item.text.empty() || item.fontSize <= 0) return false;
    // The root of the determinant is the transform's mean scale: doubling both axes gives 4, so
    // ppu is 2 and a fontSize of 36 renders at 72 pixels.
    const float ppu = std::sqrt(std::fabs(item.toTarget.Determinant()));
    out.pixelSize = static_cast<int>(std::lround(item.fontSize * ppu));
    if (out.pixelSize < 1 || out.pixelSize > 2048) return false;
    // Anchors run row by row in threes, so MiddleRight (5) gives column 2 and, in Place, row 1.
    const int column = static_cast<int>(item.anchor) % 3;
    out.align = column == 0   ? FontRasterizer::Align::Left
                : column == 2 ? FontRasterizer::Align::Right
                              : FontRasterizer::Align::Center;
    // The size comes last, so the same text at another size shares everything before it.
    out.key = item.bold ? 'b' : 'r';
    // The column is part of the key because alignment changes the image of multi-line text.
    out.key += static_cast<char>('0' + column);
    out.key += item.text;
    out.key += '\x1f';
    out.key += std::to_string(out.pixelSize);
    return true;
}

std::string_view TextQuad::WithoutSize(std::string_view key) {
    // Searching from the end finds the right separator even if the text contains one, since only
    // digits follow it. The result points into the caller's key.
    return key.substr(0, key.rfind('\x1f'));
}

bool TextQuad::Render(FontRasterizer& fonts, const DrawItem& item, Sprite& out) const {
    TextImage img;
    if (!fonts.Render(item.text, pixelSize, item.bold, align, img) || img.width <= 0 ||
        img.height <= 0 || static_cast<int>(img.alpha.size()) < img.width * img.height)
        return false;
    Bitmap b(img.width + 2 * kPad, img.height + 2 * kPad);
    for (int y = 0; y < img.height; ++y) {
        uint32_t* o = b.Row(y + kPad) + kPad;
        const uint8_t* a = img.alpha.data() + static_cast<size_t>(y) * img.width;
        // Coverage goes into all four channels, which is white already multiplied by its alpha.
        for (int x = 0; x < img.width; ++x) o[x] = Bitmap::Pack(a[x], a[x], a[x], a[x]);
    }
    out = Sprite{};
    out.name = "text";
    out.size = {static_cast<float>(img.width), static_cast<float>(img.height)};
    out.texelsPerUnit = 1;
    out.padding = kPad;
    // This reads the bitmap's dimensions, so it has to come before the move below.
    out.SetImageSize(b.width(), b.height(), true);
    out.levels.push_back(std::move(b));
    return true;
}

DrawItem TextQuad::Place(const DrawItem& item, const Sprite& sprite) {
    // Lay the text's box out in item units inside the item's rectangle.
    const float ppu = std::sqrt(std::fabs(item.toTarget.Determinant()));
    const float pixelSize = std::round(item.fontSize * ppu);
    // Uses the rounded size the image really has: fontSize 10 at ppu 1.26 renders at 13 pixels, so
    // scale is 1.3 and a 65-pixel image is 50 units wide.
    const float scale = pixelSize / item.fontSize;
    const float w = sprite.size.x / scale, h = sprite.size.y / scale;
    const int column = static_cast<int>(item.anchor) % 3;
    const int row = static_cast<int>(item.anchor) / 3;
    float x0 = 0.5f * (item.rectMin.x + item.rectMax.x) - 0.5f * w;
    if (column == 0) x0 = item.rectMin.x;
    if (column == 2) x0 = item.rectMax.x - w;
    float top = 0.5f * (item.rectMin.y + item.rectMax.y) + 0.5f * h;
    // Y points up, so the upper row hangs from rectMax.y.
    if (row == 0) top = item.rectMax.y;
    if (row == 2) top = item.rectMin.y + h;
    DrawItem quad = item;
    quad.kind = DrawItem::Kind::Sprite;
    quad.mode = DrawItem::Mode::Simple;
    quad.rectMin = {x0, top - h};
    quad.rectMax = {x0 + w, top};
    quad.fillAmount = 1;
    quad.grey = 0;
    return quad;
}

}  // namespace Engine
