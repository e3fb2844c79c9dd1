#pragma once

#include <optional>

#include "game/board/GameLevel.h"

namespace Engine {
class Scene;
}

namespace Zentrel {

struct GameContent;

// The game scene: camera, board tiles, heart row, the scene driver and the systems it drives.
// The same construction serves the window, the headless commands and the tests.
class GameScene {
public:
    static constexpr int kSceneIndex = 1;

    // customLevel: play this level instead of the saved one (the headless --level-file, tests).
    static void Build(Engine::Scene& scene, const GameContent& content,
                      const std::optional<GameLevel>& customLevel = std::nullopt);
    // Called right after Build, before the scene's first frame: the scene starts in the editor,
    // editing `level` (an empty one when none).
    static void StartInEditor(const std::optional<GameLevel>& level);

private:
    static void BuildUI(Engine::Scene& scene, const GameContent& content);
};

}  // namespace Zentrel
