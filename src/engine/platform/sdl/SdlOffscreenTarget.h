#pragma once

#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

class FontRasterizer;
class SpriteAtlas;
class SdlRenderTarget;

// Frames drawn through SDL's renderer off screen and read back: by SDL's own software renderer
// into memory (no display needed), or by the GPU renderer of a hidden window. For the tests and
// tools that hold the GPU's picture against the software target's.
class SdlOffscreenTarget {
public:
    enum class Kind { SdlSoftware, Gpu };

    SdlOffscreenTarget();
    ~SdlOffscreenTarget();
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    // Answers false with the reason when that kind of renderer cannot be had here.
    bool Open(Kind kind, int width, int height, std::string& error);
    void Close();
    void SetFontRasterizer(FontRasterizer* fonts);
    // The atlas the pixels of sprites without their own come from (see SdlRenderTarget).
    void SetAtlas(const SpriteAtlas* atlas);
    // Draws the frame and reads its pixels back (opaque).
    bool Draw(const DrawList& list, Bitmap& out);
    // SDL's name of the renderer ("software", "opengl", ...).
    const std::string& rendererName() const { return name_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<SdlRenderTarget> target_;
    bool videoStarted_ = false;
    int width_ = 0, height_ = 0;
    std::string name_;
};

}  // namespace Engine
