#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class FontRasterizer;
class SpriteAtlas;
struct TextQuad;

// Draws a frame's draw list through an SDL_Renderer, so that the pixel work happens on the GPU:
// every sprite level and every text is a texture (uploaded the first time it is drawn), sprites,
// fills, trails and particles are triangles. It lands on the same pixels as the software target:
// it maps sprites and lays out text through the same code, picks the same sprite levels and
// blurs by the same amount, drawing the blurred world at a reduced size and keeping it while the
// world stands still (the board behind an open menu).
//
// Most frames change little (pieces slide over a board that stays), so a frame is drawn over the
// last one: only the rectangles where items differ are cleared and drawn again, with everything
// that overlaps them. The last frame lives in the target itself where it keeps its pixels, else
// in a texture of its own. A world that begins with a tiled sprite over the whole frame (the
// board's grain) has it laid over the background colour once, in a texture of its own, and drawn
// opaque: a redrawn part then needs neither a clear nor that blend.
//
// While pieces move over a board that stays, the items under the lowest one that keeps changing
// (the grain, the tiles, the grid, the walls) are kept drawn in a texture of their own, the base,
// over the part of the frame where things have moved of late: a redrawn part there is then a
// copy of the base and the few items over it, instead of every layer again. Where something under
// it changes after all, the base is redrawn there first.
//
// Neither a sprite's nor a text's pixels stay on the CPU once they are in a texture: those of an
// atlas that keeps none are drawn again should a texture be needed again, a text is laid out again.
//
// Textures hold straight alpha with the colour of their clear texels bled in from the next ones,
// blended by SDL's plain alpha blend, so that any renderer with render targets and geometry can
// draw it, SDL's own software renderer included.
class SdlRenderTarget {
public:
    // Draws with `renderer`, which it does not own and which must outlive it.
    explicit SdlRenderTarget(SDL_Renderer* renderer);
    ~SdlRenderTarget();
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    // Whether the renderer can do what drawing needs (render targets, geometry, large enough
    // textures); answers false with the reason otherwise.
    static bool Supports(SDL_Renderer* renderer, std::string& why);

    // Text needs a rasteriser; without one, text items draw nothing. Not owned.
    void SetFontRasterizer(FontRasterizer* fonts) { fonts_ = fonts; }
    // Where the pixels of sprites without their own come from (an atlas that keeps none): its
    // sprites' textures are made from what it draws. Not owned; null for none.
    void SetAtlas(const SpriteAtlas* atlas) { atlas_ = atlas; }

    // Draws the whole frame into the renderer's window (or whichever target is current when it is
    // null); the caller presents it.
    void Draw(const DrawList& list);
    // Frees every texture and laid-out text; each is made again when next drawn.
    void Release();
    // Whether the target keeps its pixels from one frame to the next (a window whose presents
    // copy the picture out rather than hand its buffer over): changes then draw straight into it.
    void SetKeepsPixels(bool on) {
        keepsPixels_ = on;
        frameValid_ = false;
    }
    bool keepsPixels() const { return keepsPixels_; }
    // The next frame is drawn whole (the target lost its picture).
    void Invalidate() { frameValid_ = false; }

private:
    struct Box {
        float x0, y0, x1, y1;  // target pixels
    };
    struct CachedText {
        Sprite sprite;
        bool drawn = false;
        uint64_t lastUsed = 0;
    };

    // The texture of a level of a sprite (in a grey step), made the first time it is asked for.
    // With a backdrop (packed RGBA, 0 for none) it is opaque: the sprite tinted by `tint` and laid
    // over that colour, drawn without blending.
    SDL_Texture* TextureFor(const Sprite& sprite, size_t level, uint32_t grey,
                            uint32_t backdrop = 0, uint32_t tint = 0);
    void DrawItem(const Engine::DrawItem& item, const DrawList& list, const Affine2* post);
    void DrawSprite(const Engine::DrawItem& item, const Sprite* sprite, uint32_t backdrop = 0);
    // Whether the world begins with a tiled sprite straight over the whole frame (the board's
    // grain): it is then drawn opaque over the background colour, in place of clearing to it.
    bool HasBackdrop(const DrawList& list);
    void DrawRectangle(const Engine::DrawItem& item);
    // The laid-out text of a text item, laid out the first time it is asked for.
    CachedText& TextFor(const TextQuad& quad, const Engine::DrawItem& item);
    void DrawText(const Engine::DrawItem& item);
    void DrawTrail(const Engine::DrawItem& item, const DrawList& list, const Affine2* post);
    void DrawWhole(const DrawList& list);
    // The blurred world scaled up to the frame, all of it or a part in whole working texels.
    void BlurredWorldQuad(const SDL_Rect* part = nullptr);
    // Where an item draws, in target pixels (all of it when that is not known yet).
    Box BoundsOf(const Engine::DrawItem& item, const DrawList& list);
    // Where a sprite item can change pixels: its quad, or, once the texture it draws from is made,
    // only around the texels of it that are not clear (a piece's image is a fifth clear border).
    Box SpriteBounds(const Engine::DrawItem& item, const Sprite& sprite);
    // The rectangles of frame_ that change from frameList_ to `list`, into damage_, and those of
    // them that change the base, into baseDamage_; answers false when the whole frame should be
    // drawn.
    bool Damage(const DrawList& list);
    // Boxes in whole pixels inside the frame, overlapping ones merged, at most kMostDamageBoxes.
    static void Merge(const std::vector<Box>& boxes, float width, float height,
                      std::vector<Box>& merged);
    // Draws the items from `first` to `end` that overlap `box` (frame pixels); from the first,
    // over the background colour (or the grain over it, with a backdrop) first. With `post`, into
    // a target placed elsewhere (the base), which `clip` is in.
    void DrawPart(const SDL_Rect& box, const DrawList& list, size_t first, size_t end,
                  uint32_t backdrop, const Affine2* post = nullptr, const SDL_Rect* clip = nullptr);
    // The base: whether to keep one for `list`, and for how many items (0: none); drawing it
    // whole, or the parts of it that changed.
    size_t BaseEndFor(const DrawList& list);
    bool DrawBase(const DrawList& list, size_t end);
    void DrawBaseParts(const DrawList& list, uint32_t backdrop);
    void DropBase();
    // The world, blurred, into blurred_ (reduced); answers false when it cannot.
    bool BlurWorld(const DrawList& list, size_t uiStart);
    // Starts an item's triangles, drawn from `texture` (null: plain); Flush draws those gathered.
    void Begin(SDL_Texture* texture);
    void Flush();
    void DropBlur();

    SDL_Renderer* renderer_;
    // SDL's software renderer samples a quad cut by a clip rectangle a texel off from the whole
    // quad: an item there is redrawn over all of its quad, so that no clip cuts into it.
    bool narrowBounds_ = true;
    SDL_Texture* target_ = nullptr;    // the target Draw found current, where the frame goes
    SDL_Texture* drawInto_ = nullptr;  // where the frame is being drawn
    FontRasterizer* fonts_ = nullptr;
    const SpriteAtlas* atlas_ = nullptr;
    uint64_t atlasSerial_ = 0;
    uint64_t frameNumber_ = 0;
    struct TextureKey {
        const Sprite* sprite;
        size_t level;
        uint32_t grey;
        uint32_t backdrop, tint;
        auto operator<=>(const TextureKey&) const = default;
    };
    // A texture and the part of its image (fractions of it) where drawing it can change a pixel:
    // around its texels that are not clear, by the reach of filtering.
    struct Texture {
        SDL_Texture* texture = nullptr;
        Box shown{0, 0, 1, 1};
    };
    std::map<TextureKey, Texture> textures_;
    std::unordered_map<std::string, CachedText> texts_;
    // This frame's texts without their sizes, sorted: kept to reuse its storage every frame.
    std::vector<std::string_view> drawnTexts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;  // what the gathered triangles draw from

    // The frame as last drawn, and what it showed.
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    DrawList frameList_;
    bool frameValid_ = false;
    bool keepsPixels_ = false;
    std::vector<Box> bounds_;             // of the items of the frame being drawn
    std::vector<Box> boxes_, baseBoxes_;  // what changed this frame, its storage kept
    static constexpr Box kEverywhere{-1e9f, -1e9f, 1e9f, 1e9f};
    Box clip_ = kEverywhere;  // the part of the frame being drawn, a pixel larger
    std::vector<SDL_Rect> damage_;

    // The base: the items before baseEnd_ of the frame shown, drawn opaque over the background,
    // over baseRect_ of the frame.
    SDL_Texture* base_ = nullptr;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } baseRect_;
    size_t baseEnd_ = 0;
    bool baseValid_ = false;
    std::vector<SDL_Rect> baseDamage_;
    // The lowest item that changed, over the last frames drawn in parts (a second of them); how
    // many have been.
    static constexpr size_t kBaseHistory = 60;
    std::array<size_t, kBaseHistory> lowestChanged_{};
    std::array<Box, kBaseHistory> changedArea_{};  // and around what changed in the world
    std::array<float, kBaseHistory> spared_{};     // what a base would spare, in frames
    size_t partFrames_ = 0;
    size_t baseAge_ = 0;    // frames drawn since the base was last drawn whole
    size_t underBase_ = 0;  // frames in a row that changed something under its end

    // The blur's working images, each the reduced frame with a margin of clamped edge texels.
    SDL_Texture* blurred_ = nullptr;
    SDL_Texture* spare_ = nullptr;
    int blurWidth_ = 0, blurHeight_ = 0;
    int blurScale_ = 0, blurMargin_ = 0, contentWidth_ = 0, contentHeight_ = 0;
    DrawList blurList_;  // the world blurred_ shows
    bool blurValid_ = false;
};

}  // namespace Engine
