#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/GameLevel.h"

namespace Zentrel {

// Which level a game scene plays and the number it shows: the pack's level (numbered within its
// pack), the generated one, a level handed in, or the saved shipped level. A broken shipped level
// is never started: level 1 stands in for it.
class LevelChoice {
public:
    struct Chosen {
        int levelIndex = 1;
        GameLevel level;
        bool fromPack = false;
    };

    // The shipped levels, level n at index n - 1; a level that failed to load is none, with its
    // message in levelErrors at the same index.
    std::vector<std::optional<GameLevel>> levels;
    std::vector<std::string> levelErrors;
    bool customLevel = false;
    int customLevelIndex = 1;
    std::optional<GameLevel> customGameLevel;

    // Throws LevelLoadError when neither the chosen shipped level nor level 1 can be started.
    Chosen Choose();
};

}  // namespace Zentrel
