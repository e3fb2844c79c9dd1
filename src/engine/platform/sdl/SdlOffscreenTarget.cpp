/*
 * Renders draw lists without showing anything and hands back the pixels. Open builds one of two
 * chains, a software renderer over a memory surface or an accelerated renderer of a hidden window
 * with a target texture, and puts an SdlRenderTarget on top. Draw passes the list to that target
 * and reads the result into a Bitmap. Close undoes either chain, and also serves reopening, failed
 * opens and destruction.
 */
#include "engine/platform/sdl/SdlOffscreenTarget.h"

#include <SDL.h>

#include "engine/platform/sdl/SdlRenderTarget.h"

namespace Engine {

SdlOffscreenTarget::SdlOffscreenTarget() = default;

SdlOffscreenTarget::~SdlOffscreenTarget() {
    Close();
}

bool SdlOffscreenTarget::Open(Kind kind, int width, int height, std::string& error) {
    Close();
    width_ = width;
    height_ = height;
    if (kind == Kind::SdlSoftware) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display (") + SDL_GetError() + ")";
            return false;
        }
        // Set only once the subsystem has started, so that Close balances it with exactly one
        // quit.
        videoStarted_ = true;
        window_ = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
            (info.flags & SDL_RENDERER_SOFTWARE)) {
            error = "no GPU renderer";
            Close();
            return false;
        }
        if (renderer_)
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
    }
    if (!renderer_ || (kind == Kind::Gpu && !frame_)) {
        // The error text is taken before Close, whose own SDL calls could replace it.
        error = std::string("no renderer (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    if (!SdlRenderTarget::Supports(renderer_, error)) {
        Close();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) name_ = info.name;
    target_ = std::make_unique<SdlRenderTarget>(renderer_);
    return true;
}

void SdlOffscreenTarget::Close() {
    // The target goes first: its destructor destroys textures that belong to the renderer, which
    // must still exist then.
    target_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    frame_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

void SdlOffscreenTarget::SetFontRasterizer(FontRasterizer* fonts) {
    // Needs an open target, and each Open makes a new one, so fonts are set again after it.
    if (target_) target_->SetFontRasterizer(fonts);
}

void SdlOffscreenTarget::SetAtlas(const SpriteAtlas* atlas) {
    if (target_) target_->SetAtlas(atlas);
}

bool SdlOffscreenTarget::Draw(const DrawList& list, Bitmap& out) {
    if (!target_) return false;
    // Bound before drawing because SdlRenderTarget::Draw finishes in whichever target is current,
    // and kept bound until the pixels are read.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    target_->Draw(list);
    out.Resize(width_, height_);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(),
                                           width_ * 4) == 0;
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    // Alpha is meaningless in a frame; the picture is opaque.
    for (int i = 0; i < width_ * height_; ++i) out.data()[i] |= 0xFF000000u;
    return read;
}

}  // namespace Engine
