#pragma once

#include "engine/tween/Sequence.h"
#include "game/state/ScreenMotion.h"
#include "game/utils/RunningCount.h"

namespace Zentrel {

struct AudioSourceSettings;

// The level open and close cascades: tiles, then pieces, then hearts pop in one after another with
// a gap that shrinks as the cascade goes on, and leave the same way in the opposite order of groups.
class LevelAnimation {
public:
    // Held by each cascade while it runs and by a solved level until its closing has begun; the
    // screen's motion below the screens, under the name the game knows it by.
    static inline RunningCount& isLevelLoading = ScreenMotion::levelLoading;
    static constexpr float loadingTime = 0.2f;
    static constexpr float nextTileDelay = 0.06f;
    static constexpr float accelerator = 0.0005f;

    static void OpenLevel(const AudioSourceSettings* opening);
    static void CloseLevel(const AudioSourceSettings* closing);
};

class Opening : public LevelAnimation {
public:
    static inline Engine::SequencePtr opening;
    static inline int audioSourceIndex = -1;

    static void Init(const AudioSourceSettings* openingSFX);
    static void KillSequence(bool complete);
};

class Closing : public LevelAnimation {
public:
    static inline Engine::SequencePtr closing;
    static inline int audioSourceIndex = -1;

    static void Init(const AudioSourceSettings* closingSFX);
    static void KillSequence(bool complete);
};

}  // namespace Zentrel
