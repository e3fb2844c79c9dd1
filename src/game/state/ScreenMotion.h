#pragma once

#include "game/utils/RunningCount.h"

namespace Zentrel {

// Whether the screen still moves: a level's cascade runs, or a menu animates. It lives below the
// screens so that what waits for a still board (the records' clock, a solution played back) need
// not include the cascades or the menus. Its writers are the cascades and the menus' animations,
// through their own names (LevelAnimation::isLevelLoading, UIManager::isMenuMoving); the others
// only look.
class ScreenMotion {
public:
    // Held by each cascade while it runs and by a solved level until its closing has begun.
    static inline RunningCount levelLoading;
    // Held by the menus' and the editor's animations while they run.
    static inline RunningCount menuMoving;
};

}  // namespace Zentrel
