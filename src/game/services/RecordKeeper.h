#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/LevelRecords.h"

namespace Zentrel {

class RedoManager;

// Keeps the record of the level being played in the game mode (the editor's levels have none):
// the attempts, the time spent, the hints shown and, when the level is solved, the fewest moves
// with their inputs and the day of the first solve. An attempt is a start of play: the first turn
// after the level opened or restarted, so that a level passed through in the level select counts
// none. The time runs only while the board takes input (not during the cascades, nor while the
// menu is open). The records are written when something is counted and when the level is left.
class RecordKeeper : public Engine::Component {
public:
    static inline Engine::Ref<RecordKeeper> instance;

    Engine::Ref<RedoManager> redoManager;
    // The length of each shipped level's shortest solution, level n at index n - 1 (0: unknown).
    std::vector<int> shortestMoves;

    void OnEnable() override { instance = this; }
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // A level opens or restarts: its next turn starts an attempt.
    void StartAttempt();
    // The restart was taken back (an undo brought the attempt before it back): no new attempt.
    void ResumeAttempt();
    // The level's time so far is written before another set of levels (a pack) takes its place.
    void LeaveLevel();
    // The time spent in a level so far, the part not yet written included.
    double SecondsIn(const RecordId& id) const;
    // Whether the level's record shows it solved in the fewest moves it can take.
    bool SolvedInFewest(const RecordId& id) const;

private:
    // Adds the time not yet written to the record of the level it was spent in.
    void FlushTime();
    void OnTurn();

    // The level the attempt is in; none (RecordId{}) between levels.
    RecordId played_;
    bool attemptPending_ = false;
    double unsavedSeconds_ = 0;
    int solvedSeen_ = 0;
    std::size_t hintSubscription_ = 0;
    std::size_t moveSubscription_ = 0;
};

}  // namespace Zentrel
