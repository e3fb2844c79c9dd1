#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/platform/sdl/SdlNativeWindow.h"
#include "engine/render/BlurHold.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class FontRasterizer;
class Scene;
class SdlRenderTarget;

// The game's window. It owns the sprite atlas, rasterised for the window's pixel density, and
// draws each frame on the GPU through SDL's renderer, or, where the renderer cannot do that (or
// when asked), into the software target, shown through a streaming texture. A frame that would
// look exactly like the one on screen is not drawn again.
// It reads no events itself: the main loop polls SDL and hands every event to HandleEvent, which
// takes the window's own (size, focus, close) and leaves the rest to the input code.
//
//   SdlWindow window;
//   if (!window.Open({}, error)) { print error; exit }
//   Runtime::Get().SetRenderHook([&] { window.RenderFrame(Runtime::scene()); });
//   while (!window.closeRequested()) { while (SDL_PollEvent(&e)) { window.HandleEvent(e); ... }
//                                      Runtime::Get().Step(frame seconds); }
class SdlWindow {
public:
    struct Settings {
        std::string title = "Zentrel";
        int width = 1280;  // window size in screen points; high-DPI screens give more pixels
        int height = 720;
        bool fullscreen = false;  // the desktop's resolution, borderless
        bool vsync = true;
        bool gpu = true;  // draw on the GPU when the renderer can; false: always the CPU
        std::filesystem::path artDirectory = SpriteAtlas::DefaultDirectory();
    };

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and builds the art for it. Without a display (or when the art cannot be
    // read) it answers false and says why in `error`, one clause ready to print. Unless
    // SDL_VIDEODRIVER names a driver (an empty one names none), only the display servers of
    // WAYLAND_DISPLAY and DISPLAY are tried, so that the game never runs on unseen.
    bool Open(const Settings& settings, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Takes the window's own events; answers whether the event was one of them.
    bool HandleEvent(const SDL_Event& event);

    // Draws the scene into the target and shows it: the body of the frame loop's render hook.
    void RenderFrame(const Scene& scene);
    // Draws the art again before the next frame (the palette changed).
    void RedrawArt() { atlasStale_ = atlas_ != nullptr; }
    // Shows the software target's current pixels.
    void Present();
    // The picture on screen, read back (for tests and tools). Answers false without one.
    bool ReadPicture(Bitmap& out);
    // Whether frames are drawn on the GPU (else by the software target).
    bool drawsOnGpu() const { return gpu_ != nullptr; }
    // Whether presenting keeps the window's picture, so that a frame draws over the last.
    bool keepsPicture() const;
    // Frames drawn and shown so far; a frame like the last one on screen is not counted.
    uint64_t framesShown() const { return framesShown_; }

    // The title bar's and task bar's picture (straight or premultiplied alpha alike).
    void SetIcon(const Bitmap& image);
    // Covers the display with the window, or gives it back its size and place from before. A
    // window manager does it where there is one that knows full screen; where none does, the
    // window is made borderless and moved over the display by hand. What came of it is read back
    // from the display server: fullscreen() answers whether the window covers the display, and
    // the drawing takes the size the window really has.
    void SetFullscreen(bool on);
    bool fullscreen() const { return cover_ != Cover::None; }
    // Frames paced to the display's refresh: by presenting where the renderer waits for it, else
    // by waiting here.
    void SetVSync(bool on);
    bool vsync() const { return vsync_; }

    // The size of the drawing in pixels (larger than the window's size on a high-DPI screen).
    Vec2 DrawableSize() const { return drawable_; }
    // A position in SDL's window coordinates (points, origin top-left) in target pixels with the
    // origin at the bottom-left corner, the convention of the camera and the pointer devices.
    Vec2 WindowToPixels(Vec2 windowPoint) const;

    // Whether the window is hidden or minimised: nothing of it can be seen, so nothing is drawn.
    bool hidden() const { return hidden_; }
    bool closeRequested() const { return closeRequested_; }
    bool hasFocus() const { return focused_; }
    // Called from HandleEvent: focus gained or lost, a new drawable size, the close button.
    std::function<void(bool)> onFocusChanged;
    std::function<void(Vec2)> onResized;
    std::function<void()> onCloseRequested;

    void SetFontRasterizer(FontRasterizer* fonts);
    // The software target: the frame's pixels when drawing on the CPU.
    SoftwareTarget& target() { return target_; }
    const SpriteAtlas& atlas() const { return *atlas_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    void UpdateDrawableSize();
    bool BuildAtlas(float orthographicSize, std::string& error);
    void EnsureTexture();
    void ChooseDrawing(bool gpu);
    // Whether the window's next buffer still holds the frame last presented.
    bool KeepsPicture();
    void WaitForRefresh();
    // Whether the window covers its display, waiting a moment for a window manager to act.
    bool CoversDisplay();
    void RestoreWindowed();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool videoStarted_ = false;
    SoftwareTarget target_{1, 1};  // sized only while it draws
    std::unique_ptr<SdlRenderTarget> gpu_;
    FontRasterizer* fonts_ = nullptr;
    DrawList shown_;  // the frame on screen
    bool shownValid_ = false;
    uint64_t framesShown_ = 0;
    uint64_t lastShownAt_ = 0;  // performance counter
    std::unique_ptr<SpriteAtlas> atlas_;
    std::filesystem::path artDirectory_;
    float atlasCameraSize_ = 5;
    float lastCameraSize_ = 5;
    bool atlasStale_ = false;
    uint64_t resizedAt_ = 0;  // SDL ticks of the last size change
    DrawList list_;
    BlurHold blurHold_;  // the world behind a settled blur
    Vec2 drawable_{};
    // How the window covers the display: not at all, by SDL's desktop full screen, or as a
    // borderless window laid over it by hand.
    enum class Cover { None, System, Own };
    Cover cover_ = Cover::None;
    SdlNativeWindow::Rect windowed_;  // the window's place and size to return to from full screen
    bool vsync_ = true;
    bool focused_ = true;
    bool hidden_ = false;
    bool closeRequested_ = false;
};

}  // namespace Engine
