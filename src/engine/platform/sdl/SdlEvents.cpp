/*
 * Drains or waits on SDL's event queue and routes each event through one shared path, Hand. A
 * desktop key stops at the callback; anything else is offered to the window first and reaches the
 * input only if the window declines it. Quitting travels back through a running flag that is
 * cleared here and never set again by Hand.
 */
#include "engine/platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine {

namespace {

// Auto-repeat is ignored, so holding F11 toggles once rather than flickering.
std::optional<SdlEvents::WindowKey> DesktopKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return std::nullopt;
    const SDL_Keycode key = e.key.keysym.sym;
    const Uint16 mod = e.key.keysym.mod;
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT)))
        return SdlEvents::WindowKey::ToggleFullscreen;
    if (key == SDLK_F12) return SdlEvents::WindowKey::Screenshot;
    if (key == SDLK_q && (mod & KMOD_CTRL)) return SdlEvents::WindowKey::Quit;
    return std::nullopt;
}

void Hand(const SDL_Event& event, SdlWindow& window, SdlInput& input, bool& running,
          const std::function<void(SdlEvents::WindowKey)>& onKey) {
    if (event.type == SDL_QUIT) running = false;
    // Without a callback, desktop keys are routed like other events.
    if (onKey) {
        if (auto key = DesktopKey(event)) {
            onKey(*key);
            return;
        }
    }
    if (!window.HandleEvent(event)) input.HandleEvent(event);
}

}  // namespace

bool SdlEvents::Pump(SdlWindow& window, SdlInput& input,
                     const std::function<void(WindowKey)>& onKey) {
    // Starts true on each call, so a false answer must be acted on at once; the next call forgets
    // it.
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Hand(event, window, input, running, onKey);
    return running;
}

bool SdlEvents::SleepWhileHidden(SdlWindow& window, SdlInput& input, bool& running,
                                 const std::function<void(WindowKey)>& onKey, int timeoutMs) {
    if (!window.hidden()) return false;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
    SDL_Event event;
    while (window.hidden() && running && !window.closeRequested()) {
        int wait = -1;
        if (timeoutMs >= 0) {
            const Uint64 now = SDL_GetTicks64();
            // Tested before subtracting, as the unsigned difference would wrap. With a timeout of
            // 100 and an event after 30 ms, the next wait is 70.
            if (now >= end) break;
            wait = static_cast<int>(end - now);
        }
        if (wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, wait))
            Hand(event, window, input, running, onKey);
    }
    return true;
}

}  // namespace Engine
