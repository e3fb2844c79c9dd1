#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PageHost.h"
#include "engine/platform/sdl/SdlNativeWindow.h"
#include "engine/platform/sdl/SdlRenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {

constexpr uint64_t kResizePause = 150;  // milliseconds
constexpr uint64_t kSwitchWait = 1000;  // milliseconds, at most, for a window manager

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const Settings& settings, std::string& error) {
    Close();
    // Ask for real pixels on high-DPI screens rather than a scaled-up image.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Unless the player names a video driver, only the display servers the environment names are
    // tried: SDL would otherwise fall back to a driver that shows nothing (offscreen, a console
    // framebuffer) and the game would run on unseen. An empty SDL_VIDEODRIVER names none, though
    // SDL reads it as "try them all"; the hint overrides it for this start only.
    auto named = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    const bool driverNamed = named("SDL_VIDEODRIVER");
    if (!driverNamed) {
        std::string drivers;
        if (named("WAYLAND_DISPLAY")) drivers = "wayland";
        if (named("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
        if (drivers.empty()) {
            error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!driverNamed) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        if (const char* display = SDL_getenv("DISPLAY"); display && *display)
            error += ": DISPLAY=" + std::string(display) + " names no display that answers";
        return false;
    }
    videoStarted_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver();
    const bool unseen = driver == "offscreen" || driver == "dummy";
    Log::Write(Log::Level::Info, "the window runs on SDL's " + driver + " video driver" +
                                     (unseen ? ", which shows nothing on screen" : ""));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = settings.width, height = settings.height;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode desktop;
    if (settings.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Made at the desktop's size from the start: without a window manager to resize it, a
        // full-screen window would otherwise keep its windowed size.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        width = desktop.w;
        height = desktop.h;
        x = y = 0;
    }
    window_ = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        error = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Prefer the GPU; SDL's own software renderer still shows the software target's frames.
    const Uint32 vsyncFlag = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("the window cannot be drawn to (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    cover_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) ? Cover::System : Cover::None;
    windowed_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height};
    vsync_ = settings.vsync;
    artDirectory_ = settings.artDirectory;
    closeRequested_ = false;
    focused_ = true;
    hidden_ = false;
    ChooseDrawing(settings.gpu);
    UpdateDrawableSize();
    if (!BuildAtlas(atlasCameraSize_, error)) {
        Close();
        return false;
    }
    return true;
}

void SdlWindow::ChooseDrawing(bool gpu) {
    gpu_.reset();
    shownValid_ = false;
    if (!gpu) return;
    std::string why;
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software) why = "only SDL's software renderer is available";
    if (!software && SdlRenderTarget::Supports(renderer_, why)) {
        gpu_ = std::make_unique<SdlRenderTarget>(renderer_);
        gpu_->SetFontRasterizer(fonts_);
        // Whether presenting keeps the picture is asked once the window has its size, by
        // UpdateDrawableSize.
        target_.Resize(1, 1);  // its frame is not needed
        Log::Write(Log::Level::Info,
                   std::string("drawing on the GPU through SDL's ") + info.name + " renderer");
        return;
    }
    Log::Write(Log::Level::Warning, "drawing on the CPU: " + why);
}

bool SdlWindow::KeepsPicture() {
    // Three frames of nearly black, each a little different: if the buffer drawn into next
    // still holds the last one, presenting copies the picture out and keeps it (as Mesa's
    // software GL does), and a frame can be drawn over the one before. A renderer that hands
    // buffers round holds an older frame there, or nothing.
    // They are presented without waiting for the display: at the start that would be three
    // refreshes of the start's time.
    const Uint8 shades[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (vsync_) SDL_RenderSetVSync(renderer_, 0);
    for (const auto& c : shades) {
        SDL_SetRenderDrawColor(renderer_, c[0], c[1], c[2], 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }
    if (vsync_) SDL_RenderSetVSync(renderer_, 1);
    Uint8 px[4] = {};
    const SDL_Rect one{0, 0, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return false;
    return px[0] == 0 && px[1] == 0 && px[2] == 1;
}

bool SdlWindow::keepsPicture() const {
    return gpu_ && gpu_->keepsPixels();
}

bool SdlWindow::ReadPicture(Bitmap& out) {
    if (!shownValid_) return false;
    if (!gpu_) {
        out = target_.image();
        return true;
    }
    // The window's buffer holds the frame on screen only where presenting keeps it; otherwise
    // it is drawn there again.
    if (!gpu_->keepsPixels()) {
        gpu_->Invalidate();
        gpu_->Draw(shown_);
    }
    const int w = static_cast<int>(drawable_.x), h = static_cast<int>(drawable_.y);
    out.Resize(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0)
        return false;
    for (int i = 0; i < w * h; ++i) out.data()[i] |= 0xFF000000u;
    return true;
}

void SdlWindow::SetFontRasterizer(FontRasterizer* fonts) {
    fonts_ = fonts;
    target_.SetFontRasterizer(fonts);
    if (gpu_) gpu_->SetFontRasterizer(fonts);
    shownValid_ = false;
}

void SdlWindow::Close() {
    gpu_.reset();
    shownValid_ = false;
    drawable_ = {};  // a window opened again sizes its target afresh
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

void SdlWindow::UpdateDrawableSize() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
        if (size == drawable_) return;
        drawable_ = size;
        Camera::screenSize = size;
        if (!gpu_) target_.Resize(w, h);
        if (gpu_) gpu_->SetKeepsPixels(KeepsPicture());
        atlasStale_ = atlas_ != nullptr;
        resizedAt_ = SDL_GetTicks64();
    }
}

bool SdlWindow::BuildAtlas(float orthographicSize, std::string& error) {
    try {
        // The GPU keeps the sprites' pixels in its textures: the atlas need not hold them too.
        atlas_ = std::make_unique<SpriteAtlas>(
            SpriteAtlas::Build(SpriteAtlas::PixelsPerUnitFor(drawable_.y, orthographicSize),
                               Canvas::ScaleFactorFor(drawable_), artDirectory_,
                               gpu_ ? SpriteAtlas::Pixels::OnDemand : SpriteAtlas::Pixels::Kept));
        if (gpu_) gpu_->SetAtlas(atlas_.get());
    } catch (const std::exception& e) {
        error = std::string("the art cannot be drawn: ") + e.what();
        return false;
    }
    atlasCameraSize_ = orthographicSize;
    atlasStale_ = false;
    return true;
}

bool SdlWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        closeRequested_ = true;
        if (onCloseRequested) onCloseRequested();
        return true;
    }
    if (e.type != SDL_WINDOWEVENT || !window_ || e.window.windowID != SDL_GetWindowID(window_))
        return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
            const Vec2 before = drawable_;
            UpdateDrawableSize();
            if (drawable_ != before && onResized) onResized(drawable_);
            return true;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (gained != focused_) {
                focused_ = gained;
                if (onFocusChanged) onFocusChanged(gained);
            }
            return true;
        }
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            // The system may have lost the window's picture: draw it whole.
            if (e.window.event != SDL_WINDOWEVENT_EXPOSED) hidden_ = false;
            shownValid_ = false;
            blurHold_.Forget();
            if (gpu_) gpu_->Invalidate();
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            if (onCloseRequested) onCloseRequested();
            return true;
        default:
            return true;
    }
}

void SdlWindow::RenderFrame(const Scene& scene) {
    if (!window_ || hidden_) return;
    // The art follows the pixel density: a new window size, or a camera zoom that has settled far
    // from the one the art was drawn for. Redrawing it takes tens of milliseconds, so it waits
    // until a resize has paused (dragging a window edge sends many) and the zoom has stopped.
    float cameraSize = atlasCameraSize_;
    if (const Camera* cam = Renderer::MainCamera(scene)) cameraSize = cam->orthographicSize;
    const bool settled =
        cameraSize == lastCameraSize_ && SDL_GetTicks64() - resizedAt_ >= kResizePause;
    lastCameraSize_ = cameraSize;
    if (settled && cameraSize > 0 && std::fabs(cameraSize / atlasCameraSize_ - 1.0f) > 0.2f)
        atlasStale_ = true;
    if (atlasStale_ && settled) {
        std::string error;
        if (!BuildAtlas(cameraSize, error)) {
            Log::Write(Log::Level::Error, error);
            atlasStale_ = false;  // keep drawing with the old art
        }
    }
    Renderer::Collect(scene, *atlas_, drawable_, list_);
    blurHold_.Apply(list_, Time::realtimeSinceStartup());
    // A board at rest shows the same frame again and again: leave the one on screen there and
    // only keep the pace.
    if (shownValid_ && list_.SameFrameAs(shown_)) {
        WaitForRefresh();
        return;
    }
    if (gpu_) {
        gpu_->Draw(list_);
        SDL_RenderPresent(renderer_);
    } else {
        target_.Draw(list_);
        Present();
    }
    // Not every driver waits for the display's refresh when presenting (SDL's offscreen and dummy
    // ones, a renderer refused vertical sync): without this they would draw as fast as they can.
    WaitForRefresh();
    std::swap(shown_, list_);
    shownValid_ = true;
    ++framesShown_;
}

void SdlWindow::WaitForRefresh() {
    // Until one refresh has passed since the last frame was shown; where presenting waited for
    // the refresh, nothing is left to wait. A page's frames come one a refresh from the browser's
    // loop, and a wait on its main thread would only spin.
    if (!vsync_ || PageHost::InBrowser()) {
        lastShownAt_ = SDL_GetPerformanceCounter();
        return;
    }
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double due = static_cast<double>(lastShownAt_) + frequency / hz;
    const double now = static_cast<double>(SDL_GetPerformanceCounter());
    if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0 / frequency));
    lastShownAt_ = SDL_GetPerformanceCounter();
}

void SdlWindow::EnsureTexture() {
    if (texture_ && textureWidth_ == target_.width() && textureHeight_ == target_.height()) return;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 target_.width(), target_.height());
    textureWidth_ = target_.width();
    textureHeight_ = target_.height();
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
}

void SdlWindow::Present() {
    if (!renderer_) return;
    EnsureTexture();
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, target_.image().data(), target_.width() * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::SetIcon(const Bitmap& image) {
    if (!window_ || image.empty()) return;
    std::vector<uint32_t> straight(static_cast<size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba32 p = image.StraightAt(x, y);
            straight[static_cast<size_t>(y) * image.width() + x] = Bitmap::Pack(p.r, p.g, p.b, p.a);
        }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), image.width(), image.height(), 32,
                                           image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (!on) {
        if (cover_ == Cover::System) SDL_SetWindowFullscreen(window_, 0);
        RestoreWindowed();
        cover_ = Cover::None;
        UpdateDrawableSize();
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    if (SdlNativeWindow::ManagerMakesFullScreen(window_) &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 && CoversDisplay()) {
        cover_ = Cover::System;
    } else {
        // No window manager carries it out (there is none, or it knows no full screen), or it did
        // not in time, while SDL would draw for the display's size: lay the window over the
        // display by hand instead.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
            SDL_SetWindowFullscreen(window_, 0);
        const int display = SDL_GetWindowDisplayIndex(window_);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        cover_ = CoversDisplay() ? Cover::Own : Cover::None;
        if (cover_ == Cover::None) {
            RestoreWindowed();
            Log::Write(Log::Level::Warning, "the window could not be made to cover the display");
        } else {
            Log::Write(Log::Level::Info, "full screen as a borderless window over the display");
        }
    }
    UpdateDrawableSize();
}

bool SdlWindow::CoversDisplay() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return false;
    // A window manager answers in its own time; where none acts, the server already has.
    const uint64_t until = SDL_GetTicks64() + kSwitchWait;
    for (;;) {
        SdlNativeWindow::Rect r;
        if (SdlNativeWindow::Bounds(window_, r) && r.x <= bounds.x && r.y <= bounds.y &&
            r.x + r.width >= bounds.x + bounds.w && r.y + r.height >= bounds.y + bounds.h)
            return true;
        if (SDL_GetTicks64() >= until) return false;
        SDL_Delay(10);
    }
}

void SdlWindow::RestoreWindowed() {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void SdlWindow::SetVSync(bool on) {
    if (!renderer_ || on == vsync_) return;
    // The pace is kept by hand where the renderer cannot keep it.
    SDL_RenderSetVSync(renderer_, on ? 1 : 0);
    vsync_ = on;
}

Vec2 SdlWindow::WindowToPixels(Vec2 p) const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return p;
    const float sx = drawable_.x / static_cast<float>(w), sy = drawable_.y / static_cast<float>(h);
    return {p.x * sx, (static_cast<float>(h) - p.y) * sy};
}

}  // namespace Engine
