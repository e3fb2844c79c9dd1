/*
 * Sets two global pacing values, and the scene-load listener captures nothing, so it needs no live
 * component.
 */
#include "game/services/VSync.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

namespace Zentrel {

void VSync::Apply() {
    Engine::Application::targetFrameRate = -1;
    Engine::Application::vSyncCount = 1;
}

void VSync::Start() {
    Engine::SceneManager::AddSceneLoadedListener([](int) { Apply(); });
}

}  // namespace Zentrel
