#include "engine/platform/sdl/SdlEvents.h"

#include <SDL.h>

#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine {

bool SdlEvents::Pump(SdlWindow& window, SdlInput& input) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
        if (!window.HandleEvent(event)) input.HandleEvent(event);
    }
    return running;
}

}  // namespace Engine
