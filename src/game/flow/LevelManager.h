#pragma once

#include "engine/routine/Routine.h"
#include "game/state/PlayState.h"
#include "game/utils/RunningCount.h"

namespace Zentrel {

struct AudioSourceSettings;

// Which shipped level is played and how many diamonds the attempt has taken. The second diamond
// solves the level: the next one is saved at once and opens after the closing cascade. Its routines
// run on temporary runners so that they outlive the scene rebuild.
class LevelManager {
public:
    static constexpr int levelCount = PlayState::levelCount;
    // Reported when the last shipped level is solved, and when level 81 is.
    static constexpr int kAllPuzzlesFinishedAchievement = 15;
    static constexpr int kLevelEightyOneSolvedAchievement = 9;
    // The play state's own, under the names the game knows them by.
    static inline int& levelIndex = PlayState::levelIndex;
    static inline int& collectedDiamonds = PlayState::collectedDiamonds;
    static inline int& solvedCount = PlayState::solvedCount;

    static void Init(int currentLevelIndex);
    static void CollectDiamond(const AudioSourceSettings* firstDiamond,
                               const AudioSourceSettings* secondDiamond, int side,
                               const AudioSourceSettings* success);
    static void AddDiamonds(int count) { collectedDiamonds += count; }
    static void ResetCollectedDiamonds() { collectedDiamonds = 0; }
    // afterShipped: the level solved was a shipped one (its milestones are the shipped levels').
    // loading: the solve's hold on the loading state, ended once the closing holds it.
    static Engine::Routine LoadLevel(int targetLevelIndex, bool afterShipped,
                                     RunningCount::Hold loading = {});
    // A solved level is still being handed over to the next one.
    static bool IsProgressing() { return runningRoutines_ > 0; }

private:
    // Counts a routine as running for as long as its frame lives, however it ends.
    struct RunningGuard {
        RunningGuard() { ++runningRoutines_; }
        ~RunningGuard() { --runningRoutines_; }
        RunningGuard(const RunningGuard&) = delete;
        RunningGuard& operator=(const RunningGuard&) = delete;
    };
    static inline int runningRoutines_ = 0;

    static Engine::Routine Collect(const AudioSourceSettings* firstDiamond,
                                   const AudioSourceSettings* secondDiamond, int side,
                                   const AudioSourceSettings* success);
};

}  // namespace Zentrel
