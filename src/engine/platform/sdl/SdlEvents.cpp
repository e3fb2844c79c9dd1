/*
 * Drains SDL's event queue once per call and routes each event: desktop keys to the callback, the
 * rest to the window and, if it declines them, to the input.
 */
#include "engine/platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <optional>

#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine {

namespace {

std::optional<SdlEvents::WindowKey> DesktopKey(const SDL_Event& e) {
    // Auto-repeats are passed over, so holding F11 toggles only once.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return std::nullopt;
    const SDL_Keycode key = e.key.keysym.sym;
    const Uint16 mod = e.key.keysym.mod;
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT)))
        return SdlEvents::WindowKey::ToggleFullscreen;
    if (key == SDLK_F12) return SdlEvents::WindowKey::Screenshot;
    if (key == SDLK_q && (mod & KMOD_CTRL)) return SdlEvents::WindowKey::Quit;
    return std::nullopt;
}

}  // namespace

bool SdlEvents::Pump(SdlWindow& window, SdlInput& input,
                     const std::function<void(WindowKey)>& onKey) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Quitting does not cut the loop short; events queued behind it are still delivered.
        if (event.type == SDL_QUIT) running = false;
        // Without a callback, F11 and the others travel on as ordinary keys.
        if (onKey) {
            if (auto key = DesktopKey(event)) {
                onKey(*key);
                continue;
            }
        }
        if (!window.HandleEvent(event)) input.HandleEvent(event);
    }
    return running;
}

}  // namespace Engine
