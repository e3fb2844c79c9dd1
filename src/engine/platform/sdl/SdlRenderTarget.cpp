#include "engine/platform/sdl/SdlRenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/Blur.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAxis.h"
#include "engine/render/TextQuad.h"

namespace Engine {

namespace {

// The largest sprite image is 4096 texels plus its clear border.
constexpr int kLargestTexture = 4200;
// Grey amounts are drawn in steps of 1/16: each step is a texture of its own.
constexpr uint32_t kGreySteps = 16;
// The blur's working images hold at most this many texels each (768 x 432).
constexpr float kBlurTexels = 768.0f * 432.0f;
// A frame is redrawn in at most this many rectangles.
constexpr size_t kMostDamageBoxes = 16;

SDL_Color ColorOf(Rgba c, float alphaScale = 1.0f) {
    auto q = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a * alphaScale)};
}

// Towards the pixel's luminance by g / 256, as the software target does it.
uint32_t Grey(uint32_t p, uint32_t g) {
    const int r = p & 0xFF, gr = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
    const int lum = (r * 77 + gr * 150 + b * 29) >> 8;
    auto mix = [lum, g](int c) {
        return static_cast<uint32_t>(c + (((lum - c) * static_cast<int>(g)) >> 8));
    };
    return mix(r) | mix(gr) << 8 | mix(b) << 16 | (p & 0xFF000000);
}

// The grey step an item is drawn in, as its texture's key holds it.
uint32_t GreyStep(const DrawItem& item) {
    return static_cast<uint32_t>(std::lround(std::clamp(item.grey, 0.0f, 1.0f) * kGreySteps)) *
           (256 / kGreySteps);
}

// A stretch along one axis of a sprite item over which the texel coordinate runs linearly:
// distances from the axis's start edge (item units) and the texels there.
struct Segment {
    float d0, d1, t0, t1;
};

void Segments(const SpriteAxis& ax, std::vector<Segment>& out) {
    out.clear();
    const float lo = -ax.extLo, hi = ax.length + ax.extHi;
    switch (ax.mode) {
        case DrawItem::Mode::Simple:
            out.push_back({lo, hi, ax.pad + lo * ax.rate, ax.pad + hi * ax.rate});
            break;
        case DrawItem::Mode::Sliced: {
            const float b0 = ax.bLo, b1 = ax.length - ax.bHi;
            if (b0 > lo) out.push_back({lo, b0, ax.pad + lo * ax.sLo, ax.pad + b0 * ax.sLo});
            const float mid0 = ax.pad + ax.bLo * ax.sLo;
            if (b1 > b0) out.push_back({b0, b1, mid0, mid0 + (b1 - b0) * ax.rate});
            const float end = ax.pad + ax.nominal;
            if (hi > b1)
                out.push_back(
                    {b1, hi, end - (ax.length - b1) * ax.sHi, end - (ax.length - hi) * ax.sHi});
            break;
        }
        case DrawItem::Mode::Tiled: {
            if (!(ax.rate > 0) || !(ax.period > 0)) break;
            float d = 0;
            for (int guard = 0; d < ax.length - 1e-6f && guard < 4096; ++guard) {
                float t0 = std::fmod(d * ax.rate, ax.period);
                if (t0 < 0) t0 += ax.period;
                if (ax.period - t0 < 1e-4f) t0 = 0;
                const float d1 = std::min(ax.length, d + (ax.period - t0) / ax.rate);
                out.push_back({d, d1, t0, t0 + (d1 - d) * ax.rate});
                d = d1;
            }
            break;
        }
    }
}

// A corner of a polygon in item units with its texel coordinates.
struct Corner {
    float u, v, tx, ty;
};

// Keeps the part of `poly` where n · (u, v) + c >= 0.
void Clip(std::vector<Corner>& poly, float nx, float ny, float c, std::vector<Corner>& scratch) {
    scratch.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Corner& a = poly[i];
        const Corner& b = poly[(i + 1) % n];
        const float fa = nx * a.u + ny * a.v + c, fb = nx * b.u + ny * b.v + c;
        if (fa >= 0) scratch.push_back(a);
        if ((fa >= 0) != (fb >= 0)) {
            const float t = fa / (fa - fb);
            scratch.push_back({a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
                               a.tx + (b.tx - a.tx) * t, a.ty + (b.ty - a.ty) * t});
        }
    }
    poly.swap(scratch);
}

// The half-planes that keep the shown share of a filled item, as sets that each cut out one
// convex piece (a radial fill past half a turn is two).
struct Plane {
    float nx, ny, c;
};

std::vector<std::vector<Plane>> FillPieces(const DrawItem& item) {
    const Vec2 lo = item.rectMin, hi = item.rectMax;
    const float f = item.fillAmount;
    switch (item.fillMethod) {
        case Material::FillMethod::Vertical:
            return {{{0, -1, lo.y + f * (hi.y - lo.y)}}};
        case Material::FillMethod::Horizontal:
            return {{{-1, 0, lo.x + f * (hi.x - lo.x)}}};
        case Material::FillMethod::Radial360:
        default: {
            // Clockwise from 12 o'clock: direction (sin a, cos a).
            const Vec2 centre = (lo + hi) * 0.5f;
            const float full = f * 2.0f * std::numbers::pi_v<float>;
            auto wedge = [&](float a0, float a1) {
                const float x0 = std::sin(a0), y0 = std::cos(a0);
                const float x1 = std::sin(a1), y1 = std::cos(a1);
                // Clockwise of a0, counter-clockwise of a1.
                return std::vector<Plane>{{y0, -x0, -(y0 * centre.x - x0 * centre.y)},
                                          {-y1, x1, -(-y1 * centre.x + x1 * centre.y)}};
            };
            if (full <= std::numbers::pi_v<float>) return {wedge(0, full)};
            return {wedge(0, std::numbers::pi_v<float>), wedge(std::numbers::pi_v<float>, full)};
        }
    }
}

}  // namespace

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        narrowBounds_ = !(info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderTarget::~SdlRenderTarget() {
    Release();
}

bool SdlRenderTarget::Supports(SDL_Renderer* renderer, std::string& why) {
    if (!renderer) {
        why = "no renderer";
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (!SDL_RenderTargetSupported(renderer)) {
        why = std::string("the ") + info.name + " renderer has no render targets";
        return false;
    }
    if ((info.max_texture_width && info.max_texture_width < kLargestTexture) ||
        (info.max_texture_height && info.max_texture_height < kLargestTexture)) {
        why = std::string("the ") + info.name + " renderer's textures are too small (" +
              std::to_string(info.max_texture_width) + " texels)";
        return false;
    }
    // A small target made current, and geometry asked for in it: a renderer without geometry
    // answers that it has none. It is asked with no triangle, so that nothing is drawn: a GL
    // driver that compiles its shaders when first drawing (Mesa's software GL) would otherwise
    // spend milliseconds of the start on a shader only this probe uses.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 4, 4);
    if (!probe) {
        why = std::string("the ") + info.name + " renderer cannot make a target (" +
              SDL_GetError() + ")";
        return false;
    }
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    const bool targets = SDL_SetRenderTarget(renderer, probe) == 0;
    if (!targets)
        why = std::string("the ") + info.name + " renderer cannot draw into a target (" +
              SDL_GetError() + ")";
    const SDL_Vertex v[3] = {};
    const bool geometry = targets && SDL_RenderGeometry(renderer, nullptr, v, 0, nullptr, 0) == 0;
    if (targets && !geometry) why = std::string("the ") + info.name + " renderer draws no geometry";
    SDL_SetRenderTarget(renderer, before);
    SDL_DestroyTexture(probe);
    return geometry;
}

void SdlRenderTarget::Release() {
    for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture.texture);
    textures_.clear();
    texts_.clear();  // their pixels went into the textures
    DropBlur();
    DropBase();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frameWidth_ = frameHeight_ = 0;
    frameValid_ = false;
}

void SdlRenderTarget::DropBlur() {
    if (blurred_) SDL_DestroyTexture(blurred_);
    if (spare_) SDL_DestroyTexture(spare_);
    blurred_ = spare_ = nullptr;
    blurWidth_ = blurHeight_ = 0;
    blurValid_ = false;
}

SDL_Texture* SdlRenderTarget::TextureFor(const Sprite& sprite, size_t level, uint32_t grey,
                                         uint32_t backdrop, uint32_t tint) {
    const TextureKey key{&sprite, level, grey, backdrop, tint};
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.texture;
    // One backdrop at a time: a new one (another tint or size) replaces the last.
    if (backdrop) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->first.backdrop) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The texels are turned into the texture's form in place: the atlas's drawing when it keeps
    // no pixels, else a copy of the kept level.
    Bitmap image = level < sprite.levels.size() ? sprite.levels[level]
                   : atlas_                     ? atlas_->LevelPixels(sprite, level)
                                                : Bitmap{};
    const int w = image.width(), h = image.height();
    SDL_Texture* texture = nullptr;
    Box shown{0, 0, 1, 1};
    if (w > 0 && h > 0)
        texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture && backdrop) {
        // The tinted texel over the backdrop, as blending would lay it there.
        uint32_t* px = image.data();
        const auto channel = [](uint32_t p, int i) {
            return static_cast<float>((p >> (8 * i)) & 0xFF);
        };
        const float ta = channel(tint, 3) / 255.0f;
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
            uint32_t p = px[i];
            if (grey) p = Grey(p, grey);
            const float a = channel(p, 3) / 255.0f * ta;  // premultiplied texel times the tint
            uint8_t out[3];
            for (int c = 0; c < 3; ++c) {
                const float v = channel(p, c) * channel(tint, c) / 255.0f * ta +
                                channel(backdrop, c) * (1.0f - a);
                out[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
            px[i] = Bitmap::Pack(out[0], out[1], out[2], 255);
        }
        SDL_UpdateTexture(texture, nullptr, px, w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else if (texture) {
        // Straight colour; clear texels take the mean colour of their visible neighbours, so
        // that filtering towards them fades the edge instead of darkening it. Neither step
        // changes a texel's alpha, so the second can tell clear texels as the first left them.
        uint32_t* px = image.data();
        const size_t count = static_cast<size_t>(w) * h;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;  // the texels that are not clear
        for (size_t i = 0; i < count; ++i) {
            uint32_t p = px[i];
            if (grey) p = Grey(p, grey);
            const uint32_t a = Bitmap::A(p);
            if (a == 0) {
                px[i] = 0;
                continue;
            }
            const int x = static_cast<int>(i % static_cast<size_t>(w));
            const int y = static_cast<int>(i / static_cast<size_t>(w));
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            px[i] = Bitmap::Pack(static_cast<uint8_t>(un(Bitmap::R(p))),
                                 static_cast<uint8_t>(un(Bitmap::G(p))),
                                 static_cast<uint8_t>(un(Bitmap::B(p))), static_cast<uint8_t>(a));
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (Bitmap::A(px[i]) != 0) continue;
                uint32_t r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                        const uint32_t q = px[static_cast<size_t>(yy) * w + xx];
                        if (Bitmap::A(q) == 0) continue;
                        r += Bitmap::R(q);
                        g += Bitmap::G(q);
                        b += Bitmap::B(q);
                        ++n;
                    }
                if (n)
                    px[i] = Bitmap::Pack(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                         static_cast<uint8_t>(b / n), 0);
            }
        SDL_UpdateTexture(texture, nullptr, px, w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // A sample draws from the texels within one of it; a texel more of margin on each side
        // keeps rounding on the safe side. An image clear all over draws nothing.
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        shown = x1 < 0 ? Box{1, 1, 0, 0}
                       : Box{std::max(0.0f, (static_cast<float>(x0) - 2.0f) / fw),
                             std::max(0.0f, (static_cast<float>(y0) - 2.0f) / fh),
                             std::min(1.0f, (static_cast<float>(x1) + 3.0f) / fw),
                             std::min(1.0f, (static_cast<float>(y1) + 3.0f) / fh)};
    }
    // A failed one stays null: it is not tried every frame.
    textures_.emplace(key, Texture{texture, shown});
    return texture;
}

void SdlRenderTarget::Begin(SDL_Texture* texture) {
    // Items in a row that draw from the same texture go in one batch: the order of their
    // triangles, and so the picture, stays the same.
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
}

void SdlRenderTarget::Flush() {
    // Plain triangles blend by the renderer's drawing mode, textured ones by their texture's.
    if (!batchTexture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void SdlRenderTarget::Draw(const DrawList& list) {
    ++frameNumber_;
    target_ = SDL_GetRenderTarget(renderer_);
    if (list.atlasSerial != atlasSerial_) {
        // The sprites' images are gone with the old atlas; so are their textures.
        Release();
        atlasSerial_ = list.atlasSerial;
    }
    if (!list.blur) DropBlur();
    // A frame where a few things moved redraws only around them (on a playing board, the pieces
    // that slide), over the last frame: in the target itself where it keeps its pixels, else in a
    // texture of its own that is then copied to the target.
    if (keepsPixels_) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        drawInto_ = target_;
    } else {
        const int w = static_cast<int>(list.targetSize.x), h = static_cast<int>(list.targetSize.y);
        if (!frame_ || w != frameWidth_ || h != frameHeight_) {
            if (frame_) SDL_DestroyTexture(frame_);
            frame_ = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_TARGET, w, h)
                                    : nullptr;
            frameWidth_ = w;
            frameHeight_ = h;
            frameValid_ = false;
        }
        if (!frame_) {
            drawInto_ = target_;
            DrawWhole(list);
            Flush();
            frameValid_ = false;
            return;
        }
        drawInto_ = frame_;
        SDL_SetRenderTarget(renderer_, frame_);
    }
    if (list.blur) DropBase();  // the world under a blur is kept blurred instead
    bool full = !frameValid_ || !Damage(list);
    // A world that changed under the blur is blurred again, the frame redrawn only where that
    // shows.
    if (!full && list.blur) full = !BlurWorld(list, std::min(list.uiStart, list.items.size()));
    const SDL_Color bg = ColorOf(list.background.WithAlpha(1));
    const uint32_t backdrop =
        !list.blur && HasBackdrop(list) ? Bitmap::Pack(bg.r, bg.g, bg.b, 255) : 0;
    if (full) {
        // The base is drawn again by the next frame in parts, where it is wanted then.
        baseValid_ = false;
        DrawWhole(list);
    } else {
        if (!list.blur) {
            // The base follows what changed under its end first, then the frame follows it.
            if (baseValid_ && baseEnd_ > std::min(list.uiStart, list.items.size()))
                baseValid_ = false;
            if (baseValid_) {
                long area = 0;
                for (const SDL_Rect& r : baseDamage_) area += static_cast<long>(r.w) * r.h;
                if (static_cast<float>(area) > 0.5f * list.targetSize.x * list.targetSize.y)
                    baseValid_ = false;  // as cheap drawn whole
                else
                    DrawBaseParts(list, backdrop);
            }
            const size_t end = BaseEndFor(list);
            if (!end)
                DropBase();
            else if (!baseValid_ || end != baseEnd_)
                DrawBase(list, end);
        }
        for (const SDL_Rect& box : damage_) {
            Flush();
            SDL_RenderSetClipRect(renderer_, &box);
            clip_ = {static_cast<float>(box.x - 1), static_cast<float>(box.y - 1),
                     static_cast<float>(box.x + box.w + 1), static_cast<float>(box.y + box.h + 1)};
            if (baseValid_ && box.x >= baseRect_.x && box.y >= baseRect_.y &&
                box.x + box.w <= baseRect_.x + baseRect_.w &&
                box.y + box.h <= baseRect_.y + baseRect_.h) {
                const SDL_Rect from{box.x - baseRect_.x, box.y - baseRect_.y, box.w, box.h};
                SDL_RenderCopy(renderer_, base_, &from, &box);
                DrawPart(box, list, baseEnd_, list.items.size(), 0);
            } else if (list.blur) {
                // The part is in whole working texels of the blur, which cover it opaque.
                BlurredWorldQuad(&box);
                DrawPart(box, list, std::min(list.uiStart, list.items.size()), list.items.size(),
                         0);
            } else {
                DrawPart(box, list, 0, list.items.size(), backdrop);
            }
        }
        Flush();
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_ = kEverywhere;
    }
    ++baseAge_;
    Flush();
    frameList_ = list;
    frameValid_ = true;
    if (frame_) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    // Texts not drawn for a while (a changed score, a closed menu) leave the cache, and so does a
    // text at a size no longer drawn while the same text is drawn at another (a line growing as
    // it is highlighted would otherwise keep a texture of every size it went through).
    for (const auto& [key, text] : texts_)
        if (text.lastUsed == frameNumber_) drawnTexts_.push_back(TextQuad::WithoutSize(key));
    std::sort(drawnTexts_.begin(), drawnTexts_.end());
    std::erase_if(texts_, [&](auto& kv) {
        const bool superseded = kv.second.lastUsed != frameNumber_ &&
                                std::binary_search(drawnTexts_.begin(), drawnTexts_.end(),
                                                   TextQuad::WithoutSize(kv.first));
        if (kv.second.lastUsed + 300 >= frameNumber_ && !superseded) return false;
        const Sprite* sprite = &kv.second.sprite;
        for (auto it = textures_.lower_bound({sprite, 0, 0, 0, 0});
             it != textures_.end() && it->first.sprite == sprite;) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        }
        return true;
    });
    drawnTexts_.clear();  // its views are of keys in texts_
}

void SdlRenderTarget::DrawWhole(const DrawList& list) {
    const size_t ui = std::min(list.uiStart, list.items.size());
    clip_ = {-1, -1, list.targetSize.x + 1, list.targetSize.y + 1};
    // The blurred world first: it draws into targets of its own.
    const bool blurred = list.blur && BlurWorld(list, ui);
    const SDL_Color bg = ColorOf(list.background.WithAlpha(1));
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    if (blurred) {
        BlurredWorldQuad();
    } else if (HasBackdrop(list)) {
        DrawSprite(list.items.front(), list.items.front().sprite,
                   Bitmap::Pack(bg.r, bg.g, bg.b, 255));
        for (size_t i = 1; i < ui; ++i) DrawItem(list.items[i], list, nullptr);
    } else {
        for (size_t i = 0; i < ui; ++i) DrawItem(list.items[i], list, nullptr);
    }
    for (size_t i = ui; i < list.items.size(); ++i) DrawItem(list.items[i], list, nullptr);
    Flush();
    clip_ = kEverywhere;
}

void SdlRenderTarget::DrawPart(const SDL_Rect& box, const DrawList& list, size_t first, size_t end,
                               uint32_t backdrop, const Affine2* post, const SDL_Rect* clip) {
    // Drawn from the bottom, the part starts with the background: the grain laid over its
    // colour, or the colour alone.
    if (first == 0 && backdrop) {
        Engine::DrawItem grain = list.items.front();
        if (post) grain.toTarget = *post * grain.toTarget;
        DrawSprite(grain, grain.sprite, backdrop);
        first = 1;
    } else if (first == 0) {
        Flush();
        const SDL_Color bg = ColorOf(list.background.WithAlpha(1));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, clip ? clip : &box);
    }
    for (size_t i = first; i < end; ++i) {
        const Box& b = bounds_[i];
        if (b.x1 > static_cast<float>(box.x) && b.x0 < static_cast<float>(box.x + box.w) &&
            b.y1 > static_cast<float>(box.y) && b.y0 < static_cast<float>(box.y + box.h))
            DrawItem(list.items[i], list, post);
    }
}

size_t SdlRenderTarget::BaseEndFor(const DrawList& list) {
    // A base in use stays a while as it is: something under its end that changes once (a pickup
    // taken) is redrawn in it. It is chosen again once it has lasted a while, so that what moves
    // changing does not redraw it often, or at once when what is under it keeps changing (a
    // cascade over the board begins).
    if (baseValid_ && baseAge_ < 4 * kBaseHistory && underBase_ < kBaseHistory / 8) return baseEnd_;
    if (list.blur || partFrames_ < kBaseHistory) return 0;
    // Everything under the lowest item changed of late, as long as that is much of the world
    // (a cascade over the board changes nearly all of it) and the change is in the world: a page
    // whose lines light up keeps no second copy of the frame for it.
    const size_t low = *std::min_element(lowestChanged_.begin(), lowestChanged_.end());
    const size_t world = std::min(list.uiStart, list.items.size());
    if (low < 2 || 4 * low < world || low > world) return 0;
    // It costs a copy of much of the frame in memory: it is kept only where it spares drawing a
    // thirtieth of the frame's pixels every frame, not for a pointer moving over the editor's
    // cells. Pieces sliding over the board spare that much once their boxes are narrowed to
    // their texels: each layer under them costs Mesa's rasteriser tens of times a clear's pixel.
    float spared = 0;
    for (float f : spared_) spared += f;
    if (spared < 0.03f * static_cast<float>(kBaseHistory)) return 0;
    return low;
}

bool SdlRenderTarget::DrawBase(const DrawList& list, size_t end) {
    // Over where things changed of late, and a margin for them to go on a little further.
    constexpr float kMargin = 32;
    Box area{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Box& b : changedArea_)
        area = {std::min(area.x0, b.x0), std::min(area.y0, b.y0), std::max(area.x1, b.x1),
                std::max(area.y1, b.y1)};
    const float W = list.targetSize.x, H = list.targetSize.y;
    const int x0 = static_cast<int>(std::max(0.0f, area.x0 - kMargin));
    const int y0 = static_cast<int>(std::max(0.0f, area.y0 - kMargin));
    const int x1 = static_cast<int>(std::min(W, area.x1 + kMargin));
    const int y1 = static_cast<int>(std::min(H, area.y1 + kMargin));
    if (x1 <= x0 || y1 <= y0) {
        DropBase();
        return false;
    }
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    // A texture large enough is kept for a smaller part: a new one would be made while the
    // driver may still hold the old one.
    int tw = 0, th = 0;
    if (base_) SDL_QueryTexture(base_, nullptr, nullptr, &tw, &th);
    if (!base_ || rect.w > tw || rect.h > th) {
        DropBase();
        base_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                  std::max(rect.w, tw), std::max(rect.h, th));
        if (!base_) return false;
        SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(base_, SDL_ScaleModeNearest);
    }
    baseRect_ = {rect.x, rect.y, rect.w, rect.h};
    Flush();
    SDL_SetRenderTarget(renderer_, base_);
    const SDL_Color bg = ColorOf(list.background.WithAlpha(1));
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    const Box clip = clip_;
    clip_ = {-1, -1, static_cast<float>(rect.w + 1), static_cast<float>(rect.h + 1)};
    const Affine2 post =
        Affine2::Translate(Vec2{-static_cast<float>(rect.x), -static_cast<float>(rect.y)});
    size_t first = 0;
    if (HasBackdrop(list)) {
        Engine::DrawItem grain = list.items.front();
        grain.toTarget = post * grain.toTarget;
        DrawSprite(grain, grain.sprite, Bitmap::Pack(bg.r, bg.g, bg.b, 255));
        first = 1;
    }
    for (size_t i = first; i < end; ++i) DrawItem(list.items[i], list, &post);
    Flush();
    clip_ = clip;
    SDL_SetRenderTarget(renderer_, drawInto_);
    baseEnd_ = end;
    baseValid_ = true;
    baseAge_ = 0;
    underBase_ = 0;
    return true;
}

void SdlRenderTarget::DrawBaseParts(const DrawList& list, uint32_t backdrop) {
    if (baseDamage_.empty()) return;
    Flush();
    SDL_SetRenderTarget(renderer_, base_);
    const Affine2 post = Affine2::Translate(
        Vec2{-static_cast<float>(baseRect_.x), -static_cast<float>(baseRect_.y)});
    const SDL_Rect rect{baseRect_.x, baseRect_.y, baseRect_.w, baseRect_.h};
    for (const SDL_Rect& box : baseDamage_) {
        SDL_Rect in;
        if (!SDL_IntersectRect(&box, &rect, &in)) continue;
        const SDL_Rect clip{in.x - baseRect_.x, in.y - baseRect_.y, in.w, in.h};
        Flush();
        SDL_RenderSetClipRect(renderer_, &clip);
        clip_ = {static_cast<float>(clip.x - 1), static_cast<float>(clip.y - 1),
                 static_cast<float>(clip.x + clip.w + 1), static_cast<float>(clip.y + clip.h + 1)};
        DrawPart(in, list, 0, baseEnd_, backdrop, &post, &clip);
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = kEverywhere;
    SDL_SetRenderTarget(renderer_, drawInto_);
}

void SdlRenderTarget::DropBase() {
    if (base_) SDL_DestroyTexture(base_);
    base_ = nullptr;
    baseValid_ = false;
}

void SdlRenderTarget::BlurredWorldQuad(const SDL_Rect* part) {
    // Scaled back up so that each working texel covers the pixels it was reduced from; a part
    // (in whole working texels) takes just its texels.
    const int k = blurScale_;
    SDL_Rect src{blurMargin_, blurMargin_, contentWidth_, contentHeight_};
    if (part)
        src = {blurMargin_ + part->x / k, blurMargin_ + part->y / k, part->w / k, part->h / k};
    const SDL_Rect dst{(src.x - blurMargin_) * k, (src.y - blurMargin_) * k, src.w * k, src.h * k};
    Flush();
    SDL_RenderCopy(renderer_, blurred_, &src, &dst);
}

SdlRenderTarget::Box SdlRenderTarget::BoundsOf(const Engine::DrawItem& item, const DrawList& list) {
    constexpr Box kAll{-1e9f, -1e9f, 1e9f, 1e9f};
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    auto add = [&b](Vec2 p, float r) {
        b.x0 = std::min(b.x0, p.x - r);
        b.y0 = std::min(b.y0, p.y - r);
        b.x1 = std::max(b.x1, p.x + r);
        b.y1 = std::max(b.y1, p.y + r);
    };
    auto quad = [&](const Engine::DrawItem& it, Vec2 lo, Vec2 hi) {
        const Affine2& m = it.toTarget;
        for (const Vec2 c : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) add(m.Apply(c), 1.5f);
    };
    switch (item.kind) {
        case Engine::DrawItem::Kind::Trail:
            if (item.firstPoint + item.pointCount > list.trailPoints.size()) return kAll;
            for (uint32_t i = 0; i < item.pointCount; ++i) {
                const TrailPoint& p = list.trailPoints[item.firstPoint + i];
                add(p.position, 0.5f * p.width + 1.5f);
            }
            return b;
        case Engine::DrawItem::Kind::Text: {
            TextQuad q;
            if (!fonts_ || !TextQuad::For(item, q)) return b;
            // A new text (a level number going by) is laid out here, so that it redraws only
            // where it lands.
            CachedText& text = TextFor(q, item);
            if (!text.drawn) return b;
            return SpriteBounds(TextQuad::Place(item, text.sprite), text.sprite);
        }
        case Engine::DrawItem::Kind::Sprite:
            if (!item.sprite) {
                quad(item, item.rectMin, item.rectMax);
                return b;
            }
            return SpriteBounds(item, *item.sprite);
    }
    return kAll;
}

SdlRenderTarget::Box SdlRenderTarget::SpriteBounds(const Engine::DrawItem& item,
                                                   const Sprite& sprite) {
    const SpriteAxis ax = SpriteAxis::For(item, sprite, false);
    const SpriteAxis ay = SpriteAxis::For(item, sprite, true);
    // Distances from the start edges, as DrawSprite lays them: x along u, y down from the top.
    float dx0 = -ax.extLo, dx1 = ax.length + ax.extHi;
    float dy0 = -ay.extLo, dy1 = ay.length + ay.extHi;
    const Affine2& m = item.toTarget;
    // A simple sprite maps texels to distances linearly: the part of its image that is not
    // clear, known once its texture is made, narrows the quad. The level is the one DrawSprite
    // picks, so that the texels are those drawn.
    if (narrowBounds_ && ax.mode == Engine::DrawItem::Mode::Simple &&
        ay.mode == Engine::DrawItem::Mode::Simple && ax.rate > 0 && ay.rate > 0 &&
        sprite.levelCount > 0 && sprite.imageWidth > 0 && sprite.imageHeight > 0 &&
        std::fabs(m.Determinant()) >= 1e-12f) {
        const size_t level = SpriteAxis::LevelFor(item, sprite, ax, ay, m.Inverse());
        const auto it = textures_.find({&sprite, level, GreyStep(item), 0, 0});
        if (it != textures_.end() && it->second.texture) {
            const Box& s = it->second.shown;
            if (s.x1 <= s.x0 || s.y1 <= s.y0) return {1e9f, 1e9f, -1e9f, -1e9f};  // all clear
            const float iw = static_cast<float>(sprite.imageWidth);
            const float ih = static_cast<float>(sprite.imageHeight);
            dx0 = std::max(dx0, (s.x0 * iw - ax.pad) / ax.rate);
            dx1 = std::min(dx1, (s.x1 * iw - ax.pad) / ax.rate);
            dy0 = std::max(dy0, (s.y0 * ih - ay.pad) / ay.rate);
            dy1 = std::min(dy1, (s.y1 * ih - ay.pad) / ay.rate);
        }
    }
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    const float u0 = ax.start + dx0, u1 = ax.start + dx1;
    const float v0 = ay.start - dy0, v1 = ay.start - dy1;
    for (const Vec2 c : {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u0, v1}, Vec2{u1, v1}}) {
        const Vec2 p = m.Apply(c);
        b = {std::min(b.x0, p.x - 1.5f), std::min(b.y0, p.y - 1.5f), std::max(b.x1, p.x + 1.5f),
             std::max(b.y1, p.y + 1.5f)};
    }
    return b;
}

bool SdlRenderTarget::Damage(const DrawList& list) {
    const DrawList& old = frameList_;
    if (list.blur != old.blur || list.targetSize != old.targetSize ||
        list.background != old.background || list.atlasSerial != old.atlasSerial) {
        partFrames_ = 0;  // what changed before says nothing of what changes now
        baseValid_ = false;
        return false;
    }
    // A change of the world under the blur reaches as far as the blur spreads it: its taps, the
    // reduced drawing and the filtered scaling up. The blur stays the same amount, or the whole
    // world changes.
    float reach = 0;
    if (list.blur) {
        if (!blurValid_ || list.blurDownsample != blurList_.blurDownsample ||
            list.blurIterations != blurList_.blurIterations ||
            list.targetSize != blurList_.targetSize)
            return false;
        reach = static_cast<float>((blurMargin_ + 1) * blurScale_);
    }
    bounds_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) bounds_[i] = BoundsOf(list.items[i], list);
    // Whatever differs, where it was and where it is now. Items put in or taken out (a wall drawn
    // in the editor, a cascade's tiles folding to nothing and coming back here and there) move
    // the later ones along the list: the walk looks a few items ahead on either side for the
    // one it stands on, so that the items after each of them are matched again, rather than
    // setting every later item against a shifted neighbour.
    const size_t no = old.items.size(), nn = list.items.size();
    auto same = [&](size_t i, size_t j) {
        const Engine::DrawItem& a = old.items[i];
        const Engine::DrawItem& b = list.items[j];
        return a == b && (i < old.uiStart) == (j < list.uiStart) &&
               (a.kind != Engine::DrawItem::Kind::Trail ||
                std::equal(old.trailPoints.begin() + a.firstPoint,
                           old.trailPoints.begin() + a.firstPoint + a.pointCount,
                           list.trailPoints.begin() + b.firstPoint));
    };
    size_t lowest = 0;
    while (lowest < no && lowest < nn && same(lowest, lowest)) ++lowest;
    boxes_.clear();
    baseBoxes_.clear();
    Box area{1e9f, 1e9f, -1e9f, -1e9f};  // around the changes in the world
    auto spread = [reach](Box box, bool world) {
        if (!world) return box;
        return Box{box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach};
    };
    // The base holds the old items under its end: a change the walk meets before it passes that
    // end is redrawn in the base too, and the base's end in the new list is where the walk is
    // then.
    size_t i = lowest, j = lowest;
    size_t baseEnd = baseEnd_ <= lowest ? baseEnd_ : nn + 1;
    auto changed = [&](bool went, bool came) {
        const size_t before = boxes_.size();
        if (went) boxes_.push_back(spread(BoundsOf(old.items[i], old), i < old.uiStart));
        if (came) boxes_.push_back(spread(bounds_[j], j < list.uiStart));
        if ((went && i < old.uiStart) || (came && j < list.uiStart))
            for (size_t k = before; k < boxes_.size(); ++k)
                area = {std::min(area.x0, boxes_[k].x0), std::min(area.y0, boxes_[k].y0),
                        std::max(area.x1, boxes_[k].x1), std::max(area.y1, boxes_[k].y1)};
        if (baseValid_ && i < baseEnd_)
            baseBoxes_.insert(baseBoxes_.end(),
                              boxes_.begin() + static_cast<std::ptrdiff_t>(before), boxes_.end());
        i += went;
        j += came;
        if (i == baseEnd_ && baseEnd > nn) baseEnd = j;
    };
    constexpr size_t kLookAhead = 16;
    while (i < no && j < nn) {
        if (same(i, j)) {
            ++i;
            ++j;
            if (i == baseEnd_ && baseEnd > nn) baseEnd = j;
            continue;
        }
        size_t ahead = 1;
        for (; ahead <= kLookAhead; ++ahead) {
            if (j + ahead < nn && same(i, j + ahead)) {
                for (const size_t stop = j + ahead; j < stop;) changed(false, true);
                break;
            }
            if (i + ahead < no && same(i + ahead, j)) {
                for (const size_t stop = i + ahead; i < stop;) changed(true, false);
                break;
            }
        }
        if (ahead <= kLookAhead) continue;
        // More put in or taken out together than the walk looks ahead (a panel of items shown
        // at once): the rest of the list, as long on both sides, is tried.
        const size_t left = no - i, right = nn - j;
        if (right > left && same(i, j + right - left))
            while (nn - j > left) changed(false, true);
        else if (left > right && same(i + left - right, j))
            while (no - i > right) changed(true, false);
        else
            changed(true, true);
    }
    while (i < no) changed(true, false);
    while (j < nn) changed(false, true);
    if (baseValid_) {
        underBase_ = lowest < baseEnd_ ? underBase_ + 1 : 0;
        if (baseEnd > nn)
            baseValid_ = false;  // its end was past the old list
        else
            baseEnd_ = baseEnd;
    }
    const size_t n = std::max(no, nn);
    const bool anyChange = lowest < n;
    const float W = list.targetSize.x, H = list.targetSize.y;
    std::vector<Box> merged;
    baseDamage_.clear();
    Merge(baseBoxes_, W, H, merged);
    for (const Box& b : merged)
        baseDamage_.push_back({static_cast<int>(b.x0), static_cast<int>(b.y0),
                               static_cast<int>(b.x1 - b.x0), static_cast<int>(b.y1 - b.y0)});
    Merge(boxes_, W, H, merged);
    // What each way fills: the cleared background and every item over it, clipped.
    auto covered = [this](const Box& box) {
        float sum = (box.x1 - box.x0) * (box.y1 - box.y0);
        for (const Box& b : bounds_) {
            const float w = std::min(b.x1, box.x1) - std::max(b.x0, box.x0);
            const float h = std::min(b.y1, box.y1) - std::max(b.y0, box.y0);
            if (w > 0 && h > 0) sum += w * h;
        }
        return sum;
    };
    damage_.clear();
    float inParts = 0;
    for (Box b : merged) {
        if (list.blur) {
            // Whole working texels of the blur, so that a part of it is scaled up exactly as all
            // of it would be.
            const float k = static_cast<float>(blurScale_);
            b = {std::floor(b.x0 / k) * k, std::floor(b.y0 / k) * k, std::ceil(b.x1 / k) * k,
                 std::ceil(b.y1 / k) * k};
        }
        inParts += covered(b);
        damage_.push_back({static_cast<int>(b.x0), static_cast<int>(b.y0),
                           static_cast<int>(b.x1 - b.x0), static_cast<int>(b.y1 - b.y0)});
    }
    if (anyChange) {
        // What a base would spare this frame: the items under the lowest changed, in the parts.
        float under = 0;
        for (const SDL_Rect& r : damage_)
            for (size_t i = 0; i < std::min(lowest, nn); ++i) {
                const Box& b = bounds_[i];
                const float w = std::min(b.x1, static_cast<float>(r.x + r.w)) -
                                std::max(b.x0, static_cast<float>(r.x));
                const float h = std::min(b.y1, static_cast<float>(r.y + r.h)) -
                                std::max(b.y0, static_cast<float>(r.y));
                if (w > 0 && h > 0) under += w * h;
            }
        const size_t k = partFrames_ % kBaseHistory;
        lowestChanged_[k] = lowest;
        changedArea_[k] = area;
        spared_[k] = under / (W * H);
        ++partFrames_;
    }
    // Each part has a cost of its own beyond its pixels: parts win only by a margin.
    return inParts < 0.85f * covered({0, 0, W, H});
}

void SdlRenderTarget::Merge(const std::vector<Box>& boxes, float W, float H,
                            std::vector<Box>& merged) {
    merged.clear();
    for (Box b : boxes) {
        b = {std::max(0.0f, std::floor(b.x0)), std::max(0.0f, std::floor(b.y0)),
             std::min(W, std::ceil(b.x1)), std::min(H, std::ceil(b.y1))};
        if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        for (bool again = true; again;) {
            again = false;
            for (auto it = merged.begin(); it != merged.end(); ++it)
                if (it->x0 <= b.x1 && b.x0 <= it->x1 && it->y0 <= b.y1 && b.y0 <= it->y1) {
                    b = {std::min(b.x0, it->x0), std::min(b.y0, it->y0), std::max(b.x1, it->x1),
                         std::max(b.y1, it->y1)};
                    merged.erase(it);
                    again = true;
                    break;
                }
        }
        merged.push_back(b);
    }
    // Many small boxes (a cascade over the board) become a few: each time the two whose union
    // covers the least more than they do.
    auto areaOf = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
    auto unite = [](const Box& a, const Box& b) {
        return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                   std::max(a.y1, b.y1)};
    };
    while (merged.size() > kMostDamageBoxes) {
        size_t bi = 0, bj = 1;
        float best = 1e30f;
        for (size_t i = 0; i < merged.size(); ++i)
            for (size_t j = i + 1; j < merged.size(); ++j) {
                const float grow =
                    areaOf(unite(merged[i], merged[j])) - areaOf(merged[i]) - areaOf(merged[j]);
                if (grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        merged[bi] = unite(merged[bi], merged[bj]);
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

bool SdlRenderTarget::HasBackdrop(const DrawList& list) {
    if (list.uiStart == 0 || list.items.empty()) return false;
    const Engine::DrawItem& it = list.items.front();
    if (it.kind != Engine::DrawItem::Kind::Sprite || it.mode != Engine::DrawItem::Mode::Tiled ||
        !it.sprite || it.sprite->levelCount == 0 || it.fillAmount < 0.9999f || it.color.a < 1)
        return false;  // while it fades it is blended over the cleared frame
    const Affine2& m = it.toTarget;
    if (m.b != 0 || m.c != 0) return false;  // turned, it would leave corners bare
    const Vec2 p0 = m.Apply(it.rectMin), p1 = m.Apply(it.rectMax);
    return std::min(p0.x, p1.x) <= 0 && std::min(p0.y, p1.y) <= 0 &&
           std::max(p0.x, p1.x) >= list.targetSize.x && std::max(p0.y, p1.y) >= list.targetSize.y;
}

void SdlRenderTarget::DrawItem(const Engine::DrawItem& item, const DrawList& list,
                               const Affine2* post) {
    if (item.kind == Engine::DrawItem::Kind::Trail) {
        DrawTrail(item, list, post);
        return;
    }
    Engine::DrawItem moved;
    const Engine::DrawItem* it = &item;
    if (post) {
        moved = item;
        moved.toTarget = *post * item.toTarget;
        it = &moved;
    }
    if (it->kind == Engine::DrawItem::Kind::Text)
        DrawText(*it);
    else if (it->sprite)
        DrawSprite(*it, it->sprite);
    else
        DrawRectangle(*it);
}

void SdlRenderTarget::DrawSprite(const Engine::DrawItem& item, const Sprite* sprite,
                                 uint32_t backdrop) {
    const Affine2& m = item.toTarget;
    if (std::fabs(m.Determinant()) < 1e-12f || item.color.a <= 0 || sprite->levelCount == 0) return;
    const SpriteAxis ax = SpriteAxis::For(item, *sprite, false);
    const SpriteAxis ay = SpriteAxis::For(item, *sprite, true);
    const size_t level = SpriteAxis::LevelFor(item, *sprite, ax, ay, m.Inverse());
    const uint32_t grey = GreyStep(item);
    SDL_Color color = ColorOf(item.color);
    SDL_Texture* texture = backdrop ? TextureFor(*sprite, level, grey, backdrop,
                                                 Bitmap::Pack(color.r, color.g, color.b, color.a))
                                    : TextureFor(*sprite, level, grey);
    if (!texture) return;
    if (backdrop) color = {255, 255, 255, 255};  // the tint is in the texture
    Begin(texture);
    std::vector<Segment> xs, ys;
    Segments(ax, xs);
    Segments(ay, ys);
    const float iw = static_cast<float>(sprite->imageWidth);
    const float ih = static_cast<float>(sprite->imageHeight);
    auto vertex = [&](const Corner& c) {
        const Vec2 p = m.Apply({c.u, c.v});
        // SDL refuses texture coordinates outside 0..1, even by a rounding error.
        vertices_.push_back(
            {{p.x, p.y},
             color,
             {std::clamp(c.tx / iw, 0.0f, 1.0f), std::clamp(c.ty / ih, 0.0f, 1.0f)}});
    };
    const bool fill = item.fillAmount < 0.9999f;
    const auto pieces = fill ? FillPieces(item) : std::vector<std::vector<Plane>>{};
    std::vector<Corner> poly, scratch;
    for (const Segment& sy : ys)
        for (const Segment& sx : xs) {
            // x distances run along u, y distances downward from the top edge.
            const float u0 = ax.start + sx.d0, u1 = ax.start + sx.d1;
            const float v0 = ay.start - sy.d0, v1 = ay.start - sy.d1;
            const Corner quad[4] = {{u0, v0, sx.t0, sy.t0},
                                    {u1, v0, sx.t1, sy.t0},
                                    {u1, v1, sx.t1, sy.t1},
                                    {u0, v1, sx.t0, sy.t1}};
            if (!fill) {
                // Pieces wholly outside the part being drawn (most of a tiled background) are
                // left out rather than clipped one by one.
                Box b{1e9f, 1e9f, -1e9f, -1e9f};
                for (const Corner& c : quad) {
                    const Vec2 p = m.Apply({c.u, c.v});
                    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                         std::max(b.y1, p.y)};
                }
                if (b.x1 < clip_.x0 || b.x0 > clip_.x1 || b.y1 < clip_.y0 || b.y0 > clip_.y1)
                    continue;
                const int base = static_cast<int>(vertices_.size());
                for (const Corner& c : quad) vertex(c);
                indices_.insert(indices_.end(),
                                {base, base + 1, base + 2, base, base + 2, base + 3});
                continue;
            }
            for (const auto& planes : pieces) {
                poly.assign(quad, quad + 4);
                for (const Plane& p : planes) Clip(poly, p.nx, p.ny, p.c, scratch);
                if (poly.size() < 3) continue;
                const int base = static_cast<int>(vertices_.size());
                for (const Corner& c : poly) vertex(c);
                for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
                    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
            }
        }
}

void SdlRenderTarget::DrawRectangle(const Engine::DrawItem& item) {
    const Affine2& m = item.toTarget;
    const float det = std::fabs(m.Determinant());
    if (det < 1e-12f || item.color.a <= 0) return;
    // Half a pixel inside and outside each edge, fading out: the software target's coverage.
    const float e = 0.5f / std::sqrt(det);
    const Vec2 lo = item.rectMin, hi = item.rectMax;
    const Vec2 c = (lo + hi) * 0.5f;
    const Vec2 in0{std::min(lo.x + e, c.x), std::min(lo.y + e, c.y)};
    const Vec2 in1{std::max(hi.x - e, c.x), std::max(hi.y - e, c.y)};
    // A rectangle thinner than a pixel shows only its share of one.
    const float share =
        std::min(1.0f, (hi.x - lo.x) / (2 * e)) * std::min(1.0f, (hi.y - lo.y) / (2 * e));
    const SDL_Color solid = ColorOf(item.color, share), clear = ColorOf(item.color.WithAlpha(0));
    const Vec2 corners[8] = {in0,
                             {in1.x, in0.y},
                             in1,
                             {in0.x, in1.y},
                             lo - Vec2{e, e},
                             {hi.x + e, lo.y - e},
                             hi + Vec2{e, e},
                             {lo.x - e, hi.y + e}};
    Begin(nullptr);
    if (item.fillAmount < 0.9999f) {
        // A filled plain rectangle: its shown share, without the soft edge.
        std::vector<Corner> poly{
            {lo.x, lo.y, 0, 0}, {hi.x, lo.y, 0, 0}, {hi.x, hi.y, 0, 0}, {lo.x, hi.y, 0, 0}},
            scratch;
        for (const auto& planes : FillPieces(item)) {
            std::vector<Corner> piece = poly;
            for (const Plane& p : planes) Clip(piece, p.nx, p.ny, p.c, scratch);
            if (piece.size() < 3) continue;
            const int base = static_cast<int>(vertices_.size());
            for (const Corner& k : piece) {
                const Vec2 p = m.Apply({k.u, k.v});
                vertices_.push_back({{p.x, p.y}, ColorOf(item.color), {0, 0}});
            }
            for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
                indices_.insert(indices_.end(), {base, base + i, base + i + 1});
        }
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 8; ++i) {
        const Vec2 p = m.Apply(corners[i]);
        vertices_.push_back({{p.x, p.y}, i < 4 ? solid : clear, {0, 0}});
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    for (int i = base; i < base + 4; ++i) {
        const int j = base + (i - base + 1) % 4;
        indices_.insert(indices_.end(), {i, j, 4 + j, i, 4 + j, 4 + i});
    }
}

SdlRenderTarget::CachedText& SdlRenderTarget::TextFor(const TextQuad& quad,
                                                      const Engine::DrawItem& item) {
    auto it = texts_.find(quad.key);
    if (it == texts_.end()) {
        CachedText cached;
        cached.drawn = quad.Render(*fonts_, item, cached.sprite);
        it = texts_.emplace(quad.key, std::move(cached)).first;
    }
    it->second.lastUsed = frameNumber_;
    return it->second;
}

void SdlRenderTarget::DrawText(const Engine::DrawItem& item) {
    TextQuad quad;
    if (!fonts_ || !TextQuad::For(item, quad)) return;
    CachedText& text = TextFor(quad, item);
    if (!text.drawn) return;
    Sprite& sprite = text.sprite;
    DrawSprite(TextQuad::Place(item, sprite), &sprite);
    // A text has one level and is never grey: once in its texture, its pixels are not needed.
    if (textures_.contains({&sprite, 0, 0, 0, 0})) sprite.levels.clear();
}

void SdlRenderTarget::DrawTrail(const Engine::DrawItem& item, const DrawList& list,
                                const Affine2* post) {
    if (item.pointCount < 2 || item.firstPoint + item.pointCount > list.trailPoints.size()) return;
    const TrailPoint* pts = list.trailPoints.data() + item.firstPoint;
    const int n = static_cast<int>(item.pointCount);
    const float k = post ? std::sqrt(std::fabs(post->Determinant())) : 1.0f;
    auto at = [&](int i) { return post ? post->Apply(pts[i].position) : pts[i].position; };
    // A strip along the points: a solid middle and half a pixel of soft edge either side.
    Begin(nullptr);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        const Vec2 p = at(i);
        Vec2 d = at(std::min(i + 1, n - 1)) - at(std::max(i - 1, 0));
        const float len = d.Magnitude();
        d = len > 1e-6f ? d * (1.0f / len) : Vec2{1, 0};
        const Vec2 normal{-d.y, d.x};
        const float half = 0.5f * pts[i].width * k;
        const float inner = std::max(half - 0.5f, 0.0f), outer = half + 0.5f;
        const float coverage = std::clamp(half + 0.5f, 0.0f, 1.0f);
        const SDL_Color solid = ColorOf(item.color, pts[i].alpha * coverage);
        const SDL_Color clear = ColorOf(item.color.WithAlpha(0));
        const Vec2 ring[4] = {p + normal * outer, p + normal * inner, p - normal * inner,
                              p - normal * outer};
        for (int j = 0; j < 4; ++j)
            vertices_.push_back({{ring[j].x, ring[j].y}, j == 0 || j == 3 ? clear : solid, {0, 0}});
        if (i == 0) continue;
        const int a = base + 4 * (i - 1), b = base + 4 * i;
        for (int j = 0; j < 3; ++j)
            indices_.insert(indices_.end(), {a + j, a + j + 1, b + j + 1, a + j, b + j + 1, b + j});
    }
}

bool SdlRenderTarget::BlurWorld(const DrawList& list, size_t ui) {
    if (blurValid_ && list.SameWorldAs(blurList_)) return true;
    // The software target's amount of blur at this size (its reduction, its box passes), here
    // made by drawing the world at the reduced size and blurring that with a few shifted copies.
    const float W = list.targetSize.x, H = list.targetSize.y;
    const float sigma = Blur::SigmaFor(list.blurIterations);
    auto axis = [sigma](float pixels, int workTexels) {
        const float f = pixels / static_cast<float>(std::max(1, workTexels));
        return std::sqrt(sigma * sigma * f * f + std::max(0.0f, f * f - 1.0f) / 6.0f);
    };
    const float sx = axis(W, Blur::WorkingWidth(list.blurDownsample));
    const float sy = axis(H, Blur::WorkingHeight(list.blurDownsample));
    if (sx < 0.4f && sy < 0.4f) return false;
    // Reduced as far as the blur allows, and always to at most kBlurTexels: the weak blur at the
    // start of the menu's opening would otherwise need two working images of half the frame
    // (at 4K, 16 MiB for a few frames); drawn smaller, those frames are a little softer.
    const int budget = static_cast<int>(std::ceil(std::sqrt(W * H / kBlurTexels)));
    const int k = std::max(std::clamp(static_cast<int>(std::min(sx, sy) / 0.9f), 2, 8), budget);
    const float kk = static_cast<float>(k);
    auto working = [kk](float s) {
        const float v = s * s - (kk * kk - 1.0f) / 6.0f;
        return v > 0 ? std::sqrt(v) / kk : 0.0f;
    };
    // Gaussian taps in 1/255ths, summing to one.
    auto taps = [](float s) {
        std::vector<int> w;
        if (s < 0.3f) return std::vector<int>{255};
        const int r = std::min(8, static_cast<int>(std::ceil(2.5f * s)));
        std::vector<float> f;
        float sum = 0;
        for (int i = -r; i <= r; ++i) {
            f.push_back(std::exp(-0.5f * static_cast<float>(i * i) / (s * s)));
            sum += f.back();
        }
        int total = 0;
        for (float v : f) {
            w.push_back(static_cast<int>(std::lround(v / sum * 255.0f)));
            total += w.back();
        }
        w[static_cast<size_t>(r)] += 255 - total;
        return w;
    };
    const std::vector<int> tx = taps(working(sx)), ty = taps(working(sy));
    const int margin = static_cast<int>(std::max(tx.size(), ty.size()) / 2) + 1;
    const int cw = static_cast<int>(std::ceil(W / kk)), ch = static_cast<int>(std::ceil(H / kk));
    const int bw = cw + 2 * margin, bh = ch + 2 * margin;
    if (!blurred_ || bw != blurWidth_ || bh != blurHeight_) {
        DropBlur();
        blurred_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, bw, bh);
        spare_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, bw, bh);
        if (!blurred_ || !spare_) {
            DropBlur();
            return false;
        }
        blurWidth_ = bw;
        blurHeight_ = bh;
    }
    blurScale_ = k;
    blurMargin_ = margin;
    contentWidth_ = cw;
    contentHeight_ = ch;

    const SDL_Color bg = ColorOf(list.background.WithAlpha(1));
    SDL_SetRenderTarget(renderer_, blurred_);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    const Affine2 post =
        Affine2::Translate({static_cast<float>(margin), static_cast<float>(margin)}) *
        Affine2::Scale({1.0f / kk, 1.0f / kk});
    const Box whole = clip_;
    clip_ = {-1, -1, static_cast<float>(bw + 1), static_cast<float>(bh + 1)};
    for (size_t i = 0; i < ui; ++i) DrawItem(list.items[i], list, &post);
    clip_ = whole;
    Flush();

    for (SDL_Texture* t : {blurred_, spare_}) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(t, 255);
    }
    // One direction: the edge texels repeated into the margin, then the taps added up.
    auto pass = [&](const std::vector<int>& w, bool vertical) {
        SDL_SetRenderTarget(renderer_, spare_);
        SDL_SetTextureBlendMode(blurred_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, blurred_, nullptr, nullptr);
        const int size = vertical ? ch : cw;
        const SDL_Rect first = vertical ? SDL_Rect{0, margin, bw, 1} : SDL_Rect{margin, 0, 1, bh};
        const SDL_Rect last = vertical ? SDL_Rect{0, margin + size - 1, bw, 1}
                                       : SDL_Rect{margin + size - 1, 0, 1, bh};
        const int rest = (vertical ? bh : bw) - margin - size;
        const SDL_Rect before = vertical ? SDL_Rect{0, 0, bw, margin} : SDL_Rect{0, 0, margin, bh};
        const SDL_Rect after =
            vertical ? SDL_Rect{0, margin + size, bw, rest} : SDL_Rect{margin + size, 0, rest, bh};
        SDL_RenderCopy(renderer_, blurred_, &first, &before);
        SDL_RenderCopy(renderer_, blurred_, &last, &after);
        SDL_SetRenderTarget(renderer_, blurred_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(spare_, SDL_BLENDMODE_ADD);
        const int r = static_cast<int>(w.size() / 2);
        for (int i = -r; i <= r; ++i) {
            const int weight = w[static_cast<size_t>(i + r)];
            if (weight <= 0) continue;
            SDL_SetTextureAlphaMod(spare_, static_cast<Uint8>(weight));
            const SDL_Rect dst = vertical ? SDL_Rect{0, i, bw, bh} : SDL_Rect{i, 0, bw, bh};
            SDL_RenderCopy(renderer_, spare_, nullptr, &dst);
        }
        SDL_SetTextureAlphaMod(spare_, 255);
    };
    pass(tx, false);
    pass(ty, true);
    SDL_SetRenderTarget(renderer_, drawInto_);
    SDL_SetTextureScaleMode(blurred_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(blurred_, SDL_BLENDMODE_NONE);

    blurList_ = list;
    blurList_.items.resize(ui);
    blurValid_ = true;
    return true;
}

}  // namespace Engine
