#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zentrel {

class RedoManager;

// Keeps the record of the level being played in the game mode (the editor's levels have none):
// an attempt at every start and restart, the time spent, the hints shown and, when the level is
// solved, the fewest moves with their inputs and the day of the first solve. The records are
// written when something is counted and when the level is left.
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

    // A level starts or restarts: one attempt more.
    void StartAttempt();
    // The time spent in a level so far, the part not yet written included.
    double SecondsIn(int level) const;
    // Whether the level's record shows it solved in the fewest moves it can take.
    bool SolvedInFewest(int level) const;

private:
    // Adds the time not yet written to the record of the level it was spent in.
    void FlushTime();

    int level_ = 0;
    // The generated level the attempt is in (EndlessPlay::RecordKey), or "" for a shipped one.
    std::string key_;
    double unsavedSeconds_ = 0;
    int solvedSeen_ = 0;
    std::size_t hintSubscription_ = 0;
};

}  // namespace Zentrel
