/*
 * Draws a DrawList into an in-memory frame on the CPU. Draw paints the world items, blurs them if
 * asked, then paints the UI items on top; once the world repeats, it copies a kept image instead
 * of painting it again. Texts are rendered once into cached sprites and join ordinary sprites in
 * DrawSprite, which has a table-driven path for upright and quarter-turned quads and a per-pixel
 * path for the rest. Trails gather their coverage in a buffer first. Pixels are premultiplied
 * throughout, and the blending helpers depend on colour channels not exceeding alpha.
 */
#include "engine/render/SoftwareTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Blur.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteAxis.h"
#include "engine/render/TextQuad.h"

namespace Engine {

namespace {

// Pixel arithmetic on packed premultiplied RGBA8. Two channels travel together in one 32-bit word
// (red and blue, green and alpha), which halves the multiplications.

// A colour multiplier, premultiplied, each channel 0..256.
struct Tint {
    // The scale ends at 256 rather than 255 so that a shift by 8 divides exactly: 255 * 256 >> 8
    // is 255, and a full multiplier leaves the channel unchanged.
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool identity = true;
};

Tint MakeTint(Rgba c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    auto q = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f));
    };
    // Colour is multiplied by alpha here, so a pixel needs just one multiplication per channel
    // later. White at alpha 0.5 gives 128 in all four channels. The identity flag is then set from
    // the rounded values, which lets near-white opaque colours take the cheaper path too.
    Tint t{q(c.r * a), q(c.g * a), q(c.b * a), q(a), false};
    t.identity = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

inline uint32_t ApplyTint(uint32_t p, const Tint& t) {
    return ((p & 0xFF) * t.r >> 8) | (((p >> 8) & 0xFF) * t.g >> 8) << 8 |
           (((p >> 16) & 0xFF) * t.b >> 8) << 16 | ((p >> 24) * t.a >> 8) << 24;
}

// All four channels times k / 256.
inline uint32_t Scale(uint32_t p, uint32_t k) {
    // Each 8-bit channel has 16 bits of room, and k may be at most 256: 255 * 256 = 65280 still
    // fits, while a larger k could carry into the neighbouring channel. The green and alpha pair
    // is not shifted back, since its products already end in the right bytes.
    const uint32_t rb = (((p & 0xFF00FF) * k) >> 8) & 0xFF00FF;
    const uint32_t ag = (((p >> 8) & 0xFF00FF) * k) & 0xFF00FF00;
    return rb | ag;
}

inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {  // w in 0..256
    // The weights add up to 256, so a blended channel cannot outgrow its 16 bits. Between 100 and
    // 200 with w = 64 the result is (100 * 192 + 200 * 64) >> 8 = 125.
    const uint32_t rb = (((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const uint32_t ag =
        (((p >> 8) & 0xFF00FF) * (256 - w) + ((q >> 8) & 0xFF00FF) * w) & 0xFF00FF00;
    return rb | ag;
}

// Premultiplied "over": src + dst x (1 - src alpha), with exact rounding of the division by 255.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const uint32_t inv = 255 - a;
    // Adding 128 and then folding the high byte back in divides by 255 with rounding. For a
    // channel of 200 under alpha 128: 200 * 127 + 128 = 25528, plus 99 is 25627, and >> 8 gives
    // 100 (25400 / 255 is 99.6).
    uint32_t rb = (dst & 0x00FF00FF) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((dst >> 8) & 0x00FF00FF) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    // The plain addition cannot carry between channels as long as src is premultiplied, with no
    // colour above its alpha.
    return src + (rb | ag);
}

// dst = src x tint over dst, for a run of pixels. The hot loop of every frame: four pixels at a
// time with SSE2 where the compiler offers it.
void CompositeRow(uint32_t* dst, const uint32_t* src, int n, const Tint& tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i c255 = _mm_set1_epi16(255);
    // The lanes follow the byte order of a packed pixel, red lowest, and repeat for the two pixels
    // that each unpacked half holds.
    const __m128i t = _mm_setr_epi16(static_cast<short>(tint.r), static_cast<short>(tint.g),
                                     static_cast<short>(tint.b), static_cast<short>(tint.a),
                                     static_cast<short>(tint.r), static_cast<short>(tint.g),
                                     static_cast<short>(tint.b), static_cast<short>(tint.a));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Clear runs (margins, padding) cost nothing; opaque ones are a plain copy.
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
        if (tint.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        if (!tint.identity) {
            // The low 16 bits of the product are enough, as 255 * 256 fits them unsigned; the
            // shift must be the logical one, or large products would turn negative.
            sLo = _mm_srli_epi16(_mm_mullo_epi16(sLo, t), 8);
            sHi = _mm_srli_epi16(_mm_mullo_epi16(sHi, t), 8);
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        // Copies each pixel's alpha (its fourth lane) over its four lanes, after tinting, so that
        // the tinted alpha decides how much of the destination remains.
        const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF);
        const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF);
        __m128i mLo = _mm_add_epi16(_mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo)), c128);
        __m128i mHi = _mm_add_epi16(_mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi)), c128);
        // The same rounded division by 255 as in Over, so a pixel's result does not depend on
        // whether it falls in a group of four or in the remainder.
        mLo = _mm_srli_epi16(_mm_add_epi16(mLo, _mm_srli_epi16(mLo, 8)), 8);
        mHi = _mm_srli_epi16(_mm_add_epi16(mHi, _mm_srli_epi16(mHi, 8)), 8);
        const __m128i out = _mm_packus_epi16(_mm_add_epi16(sLo, mLo), _mm_add_epi16(sHi, mHi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    // Takes the last zero to three pixels, or the whole run where SSE2 is not available.
    for (; i < n; ++i) dst[i] = Over(tint.identity ? src[i] : ApplyTint(src[i], tint), dst[i]);
}

// Towards the pixel's luminance by g / 256.
inline uint32_t Grey(uint32_t p, uint32_t g) {
    const int r = p & 0xFF, gr = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
    // The weights add up to 256, so the luminance is an average of the channels and stays within
    // alpha like them. Pure red 200 gives 200 * 77 >> 8 = 60; with g = 128, red then moves to 130
    // and green to 30.
    const int lum = (r * 77 + gr * 150 + b * 29) >> 8;
    auto mix = [lum, g](int c) {
        return static_cast<uint32_t>(c + (((lum - c) * static_cast<int>(g)) >> 8));
    };
    return mix(r) | mix(gr) << 8 | mix(b) << 16 | (p & 0xFF000000);
}

inline int Wrap(int i, int n) {
    // The % operator keeps the sign of i, so a negative index needs n added: Wrap(-1, 8) is 7. n
    // must be positive.
    i %= n;
    return i < 0 ? i + n : i;
}

// Narrows [x0, x1] to the pixel centres whose item-space coordinate, p0 + (x - base) x dp, lies
// inside [lo, hi].
void Narrow(float p0, float dp, float lo, float hi, int base, int& x0, int& x1) {
    // A turn by a multiple of 90 degrees leaves float dust in the map: treat it as no change.
    if (std::fabs(dp) < 1e-7f) {
        // The coordinate is constant along the run, so either the range stays as it is or it
        // becomes empty.
        if (p0 < lo || p0 > hi) x1 = x0 - 1;
        return;
    }
    // Solves for the steps where the coordinate crosses lo and hi; a negative dp gives them in
    // reverse, hence the swap. With p0 = 0.25, dp = 0.5, lo = 1, hi = 3 and base = 10 they are 1.5
    // and 5.5, which round inwards to pixels 12 to 15.
    float t0 = (lo - p0) / dp, t1 = (hi - p0) / dp;
    if (t0 > t1) std::swap(t0, t1);
    // A tiny dp can give huge quotients, and converting a float beyond the int range is undefined.
    t0 = std::clamp(t0, -1e8f, 1e8f);
    t1 = std::clamp(t1, -1e8f, 1e8f);
    x0 = std::max(x0, base + static_cast<int>(std::ceil(t0)));
    x1 = std::min(x1, base + static_cast<int>(std::floor(t1)));
}

}  // namespace

SoftwareTarget::SoftwareTarget(int width, int height) {
    Resize(width, height);
}

void SoftwareTarget::Resize(int width, int height) {
    if (width == frame_.width() && height == frame_.height()) return;
    frame_.Resize(width, height, Bitmap::Pack(0, 0, 0, 255));
    // The kept world image has the old size, and Draw copies it by the new one, so it must not be
    // used again.
    worldValid_ = false;
}

void SoftwareTarget::SetWorldCache(bool on) {
    worldCache_ = on;
    worldValid_ = false;
    if (!on) world_ = Bitmap();
}

void SoftwareTarget::Clear(Rgba color) {
    // Alpha is forced to 1: the frame starts opaque, and Over keeps an opaque destination opaque.
    frame_.Fill(Bitmap::Premultiplied(color.WithAlpha(1)));
}

void SoftwareTarget::Draw(const DrawList& list) {
    // This count is the clock of the text cache. DrawText stamps it on a text in use; a text last
    // used in frame 10 is dropped at the end of frame 311.
    ++frameNumber_;
    const size_t ui = std::min(list.uiStart, list.items.size());
    // An unchanging world takes three frames to settle: the first stores the list, the second
    // finds it equal, paints once more and keeps the image, and the third copies that image. UI
    // items take no part in the stored list.
    const bool same = worldCache_ && list.SameWorldAs(worldList_);
    if (same && worldValid_) {
        std::copy(world_.data(), world_.data() + static_cast<size_t>(width()) * height(),
                  frame_.data());
        // World text still counts as used, or the text cache would drop it.
        for (size_t i = 0; i < ui; ++i)
            if (list.items[i].kind == Engine::DrawItem::Kind::Text) DrawText(list.items[i], true);
    } else {
        Clear(list.background);
        for (size_t i = 0; i < ui; ++i) DrawItem(list.items[i], list);
        // Blurring comes before the UI items so that those stay sharp, and before the image is
        // kept so that a copied frame needs no blur of its own.
        if (list.blur) BlurFrame(list.blurDownsample, list.blurIterations);
        // Keep the image once the world has come to rest (two frames alike), not while it moves.
        worldValid_ = same;
        if (same) world_ = frame_;
        if (worldCache_ && !same) {
            // The list is stored only when it changed, and cut down to its world items, as the
            // rest is drawn anew each frame.
            worldList_ = list;
            worldList_.items.resize(ui);
        }
    }
    if (!list.blur && blur_.holdsMemory()) blur_.Release();
    for (size_t i = ui; i < list.items.size(); ++i) DrawItem(list.items[i], list);
    // Texts not drawn for a while (a changed score, a closed menu) leave the cache.
    std::erase_if(texts_,
                  [this](const auto& kv) { return kv.second.lastUsed + 300 < frameNumber_; });
}

void SoftwareTarget::DrawItem(const Engine::DrawItem& item, const DrawList& list) {
    switch (item.kind) {
        case Engine::DrawItem::Kind::Sprite:
            DrawSprite(item, item.sprite);
            break;
        case Engine::DrawItem::Kind::Text:
            DrawText(item);
            break;
        case Engine::DrawItem::Kind::Trail:
            DrawTrail(item, list);
            break;
    }
}

void SoftwareTarget::BlurFrame(int downsample, int blurIterations) {
    // The working image has a fixed size whatever the target's: the blur keeps its share of the
    // screen. Coarser working texels than pixels blur a little more, from the reduction itself.
    const float sigma = Blur::SigmaFor(blurIterations);
    auto axis = [sigma](float pixels, int workTexels) {
        // f is the number of target pixels per working texel, found for each axis on its own. For
        // 1920 pixels on 480 texels f is 4, so the result is sqrt(16 * sigma^2 + 2.5); at f of 1
        // or less the second term is zero.
        const float f = pixels / static_cast<float>(std::max(1, workTexels));
        return std::sqrt(sigma * sigma * f * f + std::max(0.0f, f * f - 1.0f) / 6.0f);
    };
    blur_.Apply(frame_, axis(static_cast<float>(width()), Blur::WorkingWidth(downsample)),
                axis(static_cast<float>(height()), Blur::WorkingHeight(downsample)));
}

bool SoftwareTarget::WritePng(const std::string& path, std::string* error) const {
    return PngFile::Write(path, frame_, error);
}

// Paints one quad: a sprite's texels, or a plain rectangle of the item's colour when sprite is
// null. It works backwards, mapping pixel centres through the inverse matrix into item units and
// from there into the image, so that no covered pixel is missed or painted twice.
void SoftwareTarget::DrawSprite(const Engine::DrawItem& item, const Sprite* sprite) {
    const int W = frame_.width(), H = frame_.height();
    // A sprite of an atlas that keeps no pixels has nothing to draw here.
    // Nor has a sprite made of pieces (they come as items of their own).
    if (W == 0 || H == 0 ||
        (sprite && (sprite->levelCount == 0 || sprite->levels.size() < sprite->levelCount)))
        return;
    const Affine2& m = item.toTarget;
    const float det = m.Determinant();
    // A quad squashed to a line or point has no inverse to map pixels back with.
    if (std::fabs(det) < 1e-12f) return;
    const Affine2 inv = m.Inverse();
    const float ppu = std::sqrt(std::fabs(det));  // pixels per item unit
    const Tint tint = MakeTint(item.color);
    if (tint.a == 0) return;

    // The quad to cover, in item units.
    SpriteAxis ax, ay;
    Vec2 qmin = item.rectMin, qmax = item.rectMax;
    const Bitmap* level = nullptr;
    float kx = 1, ky = 1;
    if (sprite) {
        ax = SpriteAxis::For(item, *sprite, false);
        ay = SpriteAxis::For(item, *sprite, true);
        // The margins trade places on y: extHi widens the side of rectMin.y and extLo that of
        // rectMax.y.
        qmin = {item.rectMin.x - ax.extLo, item.rectMin.y - ay.extHi};
        qmax = {item.rectMax.x + ax.extHi, item.rectMax.y + ay.extLo};
        level = &sprite->levels[SpriteAxis::LevelFor(item, *sprite, ax, ay, inv)];
        // SpriteAxis::Map works in texels of the full image; these factors bring them to the
        // chosen level. For a level 64 wide of an image 256 wide kx is 0.25, so position 100
        // becomes 25.
        kx = static_cast<float>(level->width()) / static_cast<float>(sprite->imageWidth);
        ky = static_cast<float>(level->height()) / static_cast<float>(sprite->imageHeight);
    } else {
        // A plain rectangle: one pixel of fringe for its anti-aliased edge.
        const float e = 1.0f / ppu;
        qmin = qmin - Vec2{e, e};
        qmax = qmax + Vec2{e, e};
    }

    // Pixel bounds of the quad.
    const Vec2 corners[4] = {m.Apply(qmin), m.Apply({qmax.x, qmin.y}), m.Apply(qmax),
                             m.Apply({qmin.x, qmax.y})};
    // Once the quad is turned or mirrored any corner can be the outermost, so the box is taken
    // over the four of them.
    float bx0 = corners[0].x, bx1 = bx0, by0 = corners[0].y, by1 = by0;
    for (const Vec2& c : corners) {
        bx0 = std::min(bx0, c.x);
        bx1 = std::max(bx1, c.x);
        by0 = std::min(by0, c.y);
        by1 = std::max(by1, c.y);
    }
    const int X0 = std::max(0, static_cast<int>(std::floor(bx0)));
    const int X1 = std::min(W - 1, static_cast<int>(std::ceil(bx1)));
    const int Y0 = std::max(0, static_cast<int>(std::floor(by0)));
    const int Y1 = std::min(H - 1, static_cast<int>(std::ceil(by1)));
    if (X0 > X1 || Y0 > Y1) return;

    // A fill this close to full counts as complete, which keeps such sprites on the faster path
    // below.
    const bool fill = item.fillAmount < 0.9999f;
    const bool grey = item.grey > 0.001f;
    const bool axisAligned = std::fabs(inv.b) < 1e-7f && std::fabs(inv.c) < 1e-7f;
    const bool separable = axisAligned || (std::fabs(inv.a) < 1e-7f && std::fabs(inv.d) < 1e-7f);
    const bool tiled = item.mode == Engine::DrawItem::Mode::Tiled;

    if (sprite && separable && !fill && !grey) {
        // Each column of pixels walks one texture axis and each row the other (a turn by a
        // multiple of 90 degrees swaps them): look the texels of every column up once.
        const int lw = level->width(), lh = level->height();
        const bool swapped = !axisAligned;
        // Item coordinate along the columns and along the rows, at the first pixel centre.
        const float cStart = swapped ? inv.b * (static_cast<float>(X0) + 0.5f) + inv.ty
                                     : inv.a * (static_cast<float>(X0) + 0.5f) + inv.tx;
        const float cStep = swapped ? inv.b : inv.a;
        const float rStart = swapped ? inv.c * (static_cast<float>(Y0) + 0.5f) + inv.tx
                                     : inv.d * (static_cast<float>(Y0) + 0.5f) + inv.ty;
        const float rStep = swapped ? inv.c : inv.d;
        const SpriteAxis& colAxis = swapped ? ay : ax;
        const SpriteAxis& rowAxis = swapped ? ax : ay;
        const float colK = swapped ? ky : kx, rowK = swapped ? kx : ky;
        int cx0 = X0, cx1 = X1, ry0 = Y0, ry1 = Y1;
        // The box was rounded outwards, so the columns and rows are trimmed here to pixel centres
        // inside the quad. The starts still refer to X0 and Y0, which is why the later loops count
        // from those.
        Narrow(cStart, cStep, swapped ? qmin.y : qmin.x, swapped ? qmax.y : qmax.x, X0, cx0, cx1);
        Narrow(rStart, rStep, swapped ? qmin.x : qmin.y, swapped ? qmax.x : qmax.y, Y0, ry0, ry1);
        if (cx0 > cx1 || ry0 > ry1) return;
        // One texel per pixel: snap to whole texels and copy instead of filtering.
        const bool plain = item.mode != Engine::DrawItem::Mode::Sliced;
        // The product is the number of texels a pixel step crosses, and its sign only tells the
        // direction. A rate of 2 texels per unit with 0.5 units per pixel on the full-size level
        // gives 1.
        const bool unitC =
            plain && std::fabs(std::fabs(colAxis.rate * cStep * colK) - 1.0f) < 1e-3f;
        const bool unitR =
            plain && std::fabs(std::fabs(rowAxis.rate * rStep * rowK) - 1.0f) < 1e-3f;
        // Texel index along an axis to an offset in the image: x is 1 apart, y a row apart.
        const int colStride = swapped ? lw : 1, rowStride = swapped ? 1 : lw;
        const int colSize = swapped ? lh : lw, rowSize = swapped ? lw : lh;
        // Turns a texel position into two neighbours and the weight of the second in 1/256.
        // Position 7.5 on a tiled axis of 8 gives texels 7 and 0 with weight 128; without tiling
        // the second is clamped to 7, so the border texel repeats.
        auto lookup = [tiled](float f, bool unit, int size, int& i0, int& i1, int& w) {
            if (unit) {
                i0 = i1 = static_cast<int>(std::lround(f));
                w = 0;
            } else {
                const float fl = std::floor(f);
                i0 = static_cast<int>(fl);
                i1 = i0 + 1;
                w = static_cast<int>((f - fl) * 256.0f);
            }
            if (tiled) {
                i0 = Wrap(i0, size);
                i1 = Wrap(i1, size);
            } else {
                i0 = std::clamp(i0, 0, size - 1);
                i1 = std::clamp(i1, 0, size - 1);
            }
        };
        const int n = cx1 - cx0 + 1;
        // Three numbers for each column: the offsets of its two texels and the weight between
        // them. The buffer is a member so that its memory can be reused from one sprite to the
        // next.
        columns_.resize(static_cast<size_t>(n) * 3);
        for (int i = 0; i < n; ++i) {
            const float c = cStart + cStep * static_cast<float>(cx0 - X0 + i);
            int i0, i1, w;
            // Map counts from the image's edge, where texel i has its centre at i + 0.5; taking
            // off the half makes whole numbers fall on texel centres.
            lookup(colAxis.Map(c) * colK - 0.5f, unitC, colSize, i0, i1, w);
            columns_[3 * static_cast<size_t>(i)] = i0 * colStride;
            columns_[3 * static_cast<size_t>(i) + 1] = i1 * colStride;
            columns_[3 * static_cast<size_t>(i) + 2] = w;
        }
        // Where the columns step through neighbouring texels (all but the wrap of a tiled
        // sprite, when unscaled and unturned) the image rows feed the compositor directly.
        runs_.clear();
        if (unitC && !swapped) {
            // Splits the columns wherever an offset is not one more than the last. Offsets 6, 7,
            // 0, 1, 2 become a run of two from column 0 and a run of three from column 2.
            int start = 0;
            for (int i = 1; i <= n; ++i)
                if (i == n || columns_[3 * static_cast<size_t>(i)] !=
                                  columns_[3 * static_cast<size_t>(i - 1)] + 1) {
                    runs_.push_back({start, i - start, true});
                    start = i;
                }
        } else {
            runs_.push_back({0, n, false});
        }
        row_.resize(static_cast<size_t>(n));
        const uint32_t* tex = level->data();
        for (int y = ry0; y <= ry1; ++y) {
            int j0, j1, wr;
            lookup(rowAxis.Map(rStart + rStep * static_cast<float>(y - Y0)) * rowK - 0.5f, unitR,
                   rowSize, j0, j1, wr);
            // A texel's address is the sum of a row part and a column part. On a quarter turn the
            // strides swap, so r0 then points into the first image row and the column offsets step
            // down by whole rows.
            const uint32_t* r0 = tex + static_cast<ptrdiff_t>(j0) * rowStride;
            const uint32_t* r1 = tex + static_cast<ptrdiff_t>(j1) * rowStride;
            const int32_t* col = columns_.data();
            uint32_t* buf = row_.data();
            if (unitC && unitR) {
                uint32_t* out = frame_.Row(y) + cx0;
                for (const Run& run : runs_) {
                    if (run.contiguous) {
                        CompositeRow(out + run.start,
                                     r0 + columns_[3 * static_cast<size_t>(run.start)], run.length,
                                     tint);
                    } else {
                        // Neighbouring pixels here come from texels that are not adjacent in
                        // memory, so they are gathered into the buffer before blending.
                        for (int k = run.start; k < run.start + run.length; ++k)
                            buf[k] = r0[col[3 * k]];
                        CompositeRow(out + run.start, buf + run.start, run.length, tint);
                    }
                }
                continue;
            } else {
                const uint32_t wy = static_cast<uint32_t>(wr);
                for (int i = 0; i < n; ++i, col += 3) {
                    const uint32_t wx = static_cast<uint32_t>(col[2]);
                    // Bilinear filtering: along both texel lines first, then between them. Since
                    // the texels are premultiplied, clear ones add no colour of their own to the
                    // edges.
                    buf[i] = Lerp(Lerp(r0[col[0]], r0[col[1]], wx),
                                  Lerp(r1[col[0]], r1[col[1]], wx), wy);
                }
            }
            CompositeRow(frame_.Row(y) + cx0, buf, n, tint);
        }
        return;
    }

    // Everything else, pixel by pixel: turned quads, fills, grey, plain rectangles.
    const uint32_t greyK = static_cast<uint32_t>(std::clamp(item.grey, 0.0f, 1.0f) * 256.0f);
    const Vec2 centre = (item.rectMin + item.rectMax) * 0.5f;
    const Vec2 size = item.rectMax - item.rectMin;
    const float fillAngle = item.fillAmount * 2.0f * std::numbers::pi_v<float>;
    const uint32_t solid = ApplyTint(0xFFFFFFFFu, tint);
    for (int y = Y0; y <= Y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The item position of the row's first pixel centre. Later pixels are computed from it by
        // multiplication, not by repeated adding, so rounding errors do not build up along the
        // row.
        const float lx0 = inv.a * (static_cast<float>(X0) + 0.5f) + inv.c * py + inv.tx;
        const float ly0 = inv.b * (static_cast<float>(X0) + 0.5f) + inv.d * py + inv.ty;
        int x0 = X0, x1 = X1;
        // The two calls intersect: what remains of the row lies inside the quad on both item axes.
        Narrow(lx0, inv.a, qmin.x, qmax.x, X0, x0, x1);
        Narrow(ly0, inv.b, qmin.y, qmax.y, X0, x0, x1);
        if (x0 > x1) continue;
        uint32_t* out = frame_.Row(y);
        for (int x = x0; x <= x1; ++x) {
            const float t = static_cast<float>(x - X0);
            const float lx = lx0 + inv.a * t, ly = ly0 + inv.b * t;
            uint32_t p;
            if (sprite) {
                const float fx = ax.Map(lx) * kx - 0.5f, fy = ay.Map(ly) * ky - 0.5f;
                const float flx = std::floor(fx), fly = std::floor(fy);
                int i0 = static_cast<int>(flx), j0 = static_cast<int>(fly);
                int i1 = i0 + 1, j1 = j0 + 1;
                const int lw = level->width(), lh = level->height();
                if (tiled) {
                    i0 = Wrap(i0, lw), i1 = Wrap(i1, lw), j0 = Wrap(j0, lh), j1 = Wrap(j1, lh);
                } else {
                    i0 = std::clamp(i0, 0, lw - 1), i1 = std::clamp(i1, 0, lw - 1);
                    j0 = std::clamp(j0, 0, lh - 1), j1 = std::clamp(j1, 0, lh - 1);
                }
                const uint32_t wx = static_cast<uint32_t>((fx - flx) * 256.0f);
                const uint32_t wy = static_cast<uint32_t>((fy - fly) * 256.0f);
                const uint32_t* r0 = level->Row(j0);
                const uint32_t* r1 = level->Row(j1);
                p = Lerp(Lerp(r0[i0], r0[i1], wx), Lerp(r1[i0], r1[i1], wx), wy);
                if ((p >> 24) == 0) continue;
                // The tint comes before the grey, so the luminance is that of the tinted colour.
                if (!tint.identity) p = ApplyTint(p, tint);
                if (grey) p = Grey(p, greyK);
            } else {
                // Distance to the nearest side, positive inside. Scaled to pixels and raised by a
                // half it becomes coverage: a centre a quarter pixel inside gets 0.75, one half a
                // pixel outside gets 0.
                const float d = std::min(std::min(lx - item.rectMin.x, item.rectMax.x - lx),
                                         std::min(ly - item.rectMin.y, item.rectMax.y - ly));
                const float c = std::clamp(d * ppu + 0.5f, 0.0f, 1.0f);
                if (c <= 0) continue;
                p = Scale(solid, static_cast<uint32_t>(c * 256.0f));
                if (grey) p = Grey(p, greyK);
            }
            if (fill) {
                // How far the pixel lies inside the filled part, in item units and negative beyond
                // it; it hides the matrix m in this block. For a vertical fill of 0.25 on a height
                // of 100, a pixel 20 above rectMin.y gets 5 and one 30 above gets -5.
                float m;
                switch (item.fillMethod) {
                    case Material::FillMethod::Vertical:
                        m = item.fillAmount * size.y - (ly - item.rectMin.y);
                        break;
                    case Material::FillMethod::Horizontal:
                        m = item.fillAmount * size.x - (lx - item.rectMin.x);
                        break;
                    case Material::FillMethod::Radial360:
                    default: {
                        const float dx = lx - centre.x, dy = ly - centre.y;
                        // Clockwise from 12 o'clock; past the middle of the empty part, an angle
                        // counts as before the start so both edges of the wedge fade.
                        float a = std::atan2(dx, dy);
                        if (a < 0) a += 2.0f * std::numbers::pi_v<float>;
                        // With a quarter filled the wedge ends at 90 degrees and the empty part
                        // has its middle at 225. An angle of 350 therefore becomes -10, just
                        // before the start.
                        if (a > 0.5f * (fillAngle + 2.0f * std::numbers::pi_v<float>))
                            a -= 2.0f * std::numbers::pi_v<float>;
                        // The angle to the nearer edge times the radius is an arc length, close to
                        // the true distance near that edge, so the fade is about one pixel wide at
                        // any radius.
                        m = std::min(a, fillAngle - a) * std::hypot(dx, dy);
                        break;
                    }
                }
                const float c = std::clamp(m * ppu + 0.5f, 0.0f, 1.0f);
                if (c <= 0) continue;
                if (c < 1) p = Scale(p, static_cast<uint32_t>(c * 256.0f));
            }
            out[x] = Over(p, out[x]);
        }
    }
}

void SoftwareTarget::DrawText(const Engine::DrawItem& item, bool touchOnly) {
    TextQuad quad;
    if (!fonts_ || !TextQuad::For(item, quad)) return;
    auto it = texts_.find(quad.key);
    if (it == texts_.end()) {
        CachedText cached;
        // The outcome is cached even when nothing was drawn, so a text that cannot be rendered is
        // not tried again every frame.
        cached.drawn = quad.Render(*fonts_, item, cached.sprite);
        it = texts_.emplace(quad.key, std::move(cached)).first;
    }
    it->second.lastUsed = frameNumber_;
    // With touchOnly the pixels are already in the copied world image; the time stamp above was
    // the purpose of the call.
    if (!it->second.drawn || touchOnly) return;
    // The sprite stays inside the map entry while it is drawn; Draw removes entries only after its
    // last item.
    DrawSprite(TextQuad::Place(item, it->second.sprite), &it->second.sprite);
}

void SoftwareTarget::DrawTrail(const Engine::DrawItem& item, const DrawList& list) {
    // A single point makes no segment, and a range reaching past the stored points would read
    // outside the list.
    if (item.pointCount < 2 || item.firstPoint + item.pointCount > list.trailPoints.size()) return;
    const TrailPoint* pts = list.trailPoints.data() + item.firstPoint;
    const int n = static_cast<int>(item.pointCount);
    float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
    for (int i = 0; i < n; ++i) {
        // Half the width plus one pixel, which leaves room for the soft edge. Positions and widths
        // are used as target pixels directly, without the item's matrix.
        const float r = pts[i].width * 0.5f + 1.0f;
        bx0 = std::min(bx0, pts[i].position.x - r);
        bx1 = std::max(bx1, pts[i].position.x + r);
        by0 = std::min(by0, pts[i].position.y - r);
        by1 = std::max(by1, pts[i].position.y + r);
    }
    const int X0 = std::max(0, static_cast<int>(std::floor(bx0)));
    const int X1 = std::min(width() - 1, static_cast<int>(std::ceil(bx1)));
    const int Y0 = std::max(0, static_cast<int>(std::floor(by0)));
    const int Y1 = std::min(height() - 1, static_cast<int>(std::ceil(by1)));
    if (X0 > X1 || Y0 > Y1) return;
    const int bw = X1 - X0 + 1, bh = Y1 - Y0 + 1;
    coverage_.assign(static_cast<size_t>(bw) * bh, 0.0f);
    // Each segment is a capsule whose width and alpha run between its ends; where capsules overlap
    // the stronger one wins, so joints do not darken.
    for (int i = 1; i < n; ++i) {
        const TrailPoint& a = pts[i - 1];
        const TrailPoint& b = pts[i];
        const float r = std::max(a.width, b.width) * 0.5f + 1.0f;
        const int sx0 =
            std::max(X0, static_cast<int>(std::floor(std::min(a.position.x, b.position.x) - r)));
        const int sx1 =
            std::min(X1, static_cast<int>(std::ceil(std::max(a.position.x, b.position.x) + r)));
        const int sy0 =
            std::max(Y0, static_cast<int>(std::floor(std::min(a.position.y, b.position.y) - r)));
        const int sy1 =
            std::min(Y1, static_cast<int>(std::ceil(std::max(a.position.y, b.position.y) + r)));
        const Vec2 d = b.position - a.position;
        const float len2 = Vec2::Dot(d, d);
        for (int y = sy0; y <= sy1; ++y) {
            // Shifted back by X0 so that it can be indexed with frame columns.
            float* cov = coverage_.data() + static_cast<size_t>(y - Y0) * bw - X0;
            for (int x = sx0; x <= sx1; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f - a.position.x,
                             static_cast<float>(y) + 0.5f - a.position.y};
                // Where along the segment the nearest point lies, 0 at a and 1 at b. Two equal
                // points have no direction, so h stays 0 and the segment is a disc around a.
                const float h = len2 > 0 ? std::clamp(Vec2::Dot(p, d) / len2, 0.0f, 1.0f) : 0.0f;
                const float dist = (p - d * h).Magnitude();
                const float half = 0.5f * (a.width + (b.width - a.width) * h);
                // Width 4 running to 2 gives half = 1.5 at the middle, so a pixel centre 1.5 away
                // is half covered. Alpha is applied afterwards and so does not alter the shape of
                // the edge.
                float c = std::clamp(half - dist + 0.5f, 0.0f, 1.0f);
                if (c <= 0) continue;
                c *= a.alpha + (b.alpha - a.alpha) * h;
                cov[x] = std::max(cov[x], c);
            }
        }
    }
    // The colour is laid on once per pixel, after the strongest coverage is known, so a
    // translucent trail does not build up where it crosses itself. Point alphas must not exceed 1,
    // as Scale takes at most 256.
    const uint32_t colour = Bitmap::Premultiplied(item.color);
    for (int y = Y0; y <= Y1; ++y) {
        const float* cov = coverage_.data() + static_cast<size_t>(y - Y0) * bw;
        uint32_t* out = frame_.Row(y) + X0;
        for (int x = 0; x < bw; ++x)
            if (cov[x] > 0.002f)
                out[x] = Over(Scale(colour, static_cast<uint32_t>(cov[x] * 256.0f)), out[x]);
    }
}

}  // namespace Engine
