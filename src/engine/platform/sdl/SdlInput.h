#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Vec2.h"

// SDL's own types, so that including this header does not bring SDL along.
union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace Engine {

class InputSystem;

// Turns SDL's events into the input system's: keys by position (scancode) with the layout read
// from SDL, the mouse and the primary finger in drawable pixels with the origin at the bottom-left,
// game controllers with hot-plug, and the window's focus. It also moves the system cursor when the
// game warps it. It opens no window: the event loop that owns the window passes every event in.
class SdlInput {
public:
    explicit SdlInput(InputSystem& system);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Call once after SDL_Init(SDL_INIT_VIDEO): starts the controller subsystem, opens the pads
    // already plugged in, reads the keyboard layout, reports a touchscreen and takes over cursor
    // warps.
    void Init();
    // Converts one event and queues it on the input system; answers whether it was input. Focus
    // changes also reach the components (Runtime::NotifyFocus).
    bool HandleEvent(const SDL_Event& event);
    // The window whose size scales pointer positions and where warps go; by default the window
    // that has the mouse (or the keyboard) focus.
    void SetWindow(SDL_Window* window) { window_ = window; }

    // Reads which character each key types now; Init and SDL_KEYMAPCHANGED call it.
    void ReadKeyboardLayout();

private:
    struct Pixels {
        Vec2 scale{1, 1};  // drawable pixels per window unit
        float width = 0;   // the drawable's size, in pixels
        float height = 0;
    };
    struct PendingWarp {
        int x = 0;
        int y = 0;
    };

    SDL_Window* WindowFor(uint32_t windowId) const;
    static Pixels PixelsOf(SDL_Window* window);
    // Window units (origin top-left) to drawable pixels (origin bottom-left).
    static Vec2 ToPixels(SDL_Window* window, float x, float y);

    bool HandleKey(const SDL_Event& event);
    bool HandleMouseMotion(const SDL_Event& event);
    bool HandleFinger(const SDL_Event& event);
    bool HandleWindow(const SDL_Event& event);
    bool HandleController(const SDL_Event& event);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    void Warp(Vec2 pixels);

    InputSystem* system_;
    SDL_Window* window_ = nullptr;
    bool startedControllers_ = false;
    // Open controllers by SDL's instance number, which is also the id their events carry.
    std::map<int32_t, _SDL_GameController*> controllers_;
    // SDL reports the cursor's own jump to a warp target as motion; that motion is not the player.
    std::optional<PendingWarp> pendingWarp_;
};

}  // namespace Engine
