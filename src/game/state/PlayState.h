#pragma once

#include "game/state/GameMode.h"

namespace Zentrel {

// What is being played, read by every screen: the mode and the shipped level's number with its
// diamonds. It lives below the screens so that reading it does not pull in the scene driver.
// Its writers are the driver (the mode, through Director::gameMode) and the level manager (the
// level and the diamonds, through its own names); the other readers only look.
class PlayState {
public:
    static constexpr int levelCount = 90;
    static inline GameMode mode = GameMode::Game;
    static inline int levelIndex = 0;
    static inline int collectedDiamonds = 0;
    // Levels solved in this run (the second diamond of an attempt taken), for the headless tools.
    static inline int solvedCount = 0;
};

}  // namespace Zentrel
