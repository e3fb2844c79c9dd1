#pragma once

#include "game/services/DiscordManager.h"

namespace Engine {
class InputSystem;
class Scene;
}  // namespace Engine

namespace Zentrel {

// The first scene: the maker's splash, and the objects that live for the whole run (the input
// router, frame pacing, the game's UI layer, and the presence status when presence is given).
class SplashScene {
public:
    static constexpr int kSceneIndex = 0;
    static void Build(Engine::Scene& scene, Engine::InputSystem& input,
                      const DiscordManager::Settings* presence = nullptr);
};

}  // namespace Zentrel
