#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace Zentrel {

class MovementManager;
class UndoManager;

// The other half of undo: it remembers the input of every turn on the undo list, keeps the
// turns that undo took back so that redo can play them again, and keeps the attempt a restart
// took back so that the next undo can bring it back. A turn is never restored from a snapshot:
// it is played again through the move driver, with its slides, sounds and hearts, exactly as it
// was played the first time (the rules run on the fixed step, so the same input from the same
// state has the same outcome).
class RedoManager : public Engine::Component {
public:
    Engine::Ref<MovementManager> movementManager;
    Engine::Ref<UndoManager> undoManager;
    // How much faster than normal a restart that is undone plays the attempt back.
    float restoreTimeScale = 8.0f;

    // The input of every turn on the undo list, in order.
    std::vector<Engine::Vec2> turns;
    // The turns undo took back; the last one taken back stands at the end.
    std::vector<Engine::Vec2> redoableTurns;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    bool CanRedo() const { return !redoableTurns.empty() && !IsRestoring(); }
    // Plays the last turn taken back again; false when there is none or the move driver refuses
    // the turn now (a turn still running, no moves left).
    bool Redo();
    // Called just before an undo: the turn it takes back becomes redoable. After a restart with
    // nothing done since, it brings the attempt back instead and answers true (then the undo
    // itself must not run).
    bool BeforeUndo();
    // Called just before a restart: the attempt is kept until the next turn.
    void BeforeRestart();
    // A new level or mode: nothing to redo or bring back.
    void Clear();
    bool IsRestoring() const { return restoring_; }

private:
    struct Attempt {
        std::vector<Engine::Vec2> turns;
        std::vector<Engine::Vec2> redoableTurns;
    };

    void OnTurn(Engine::Vec2 direction);
    bool Replay(Engine::Vec2 direction);
    void EndRestore();

    std::optional<Attempt> restartedAttempt_;
    std::vector<Engine::Vec2> restoreQueue_;
    std::size_t restoreNext_ = 0;
    bool restoring_ = false;
    bool replaying_ = false;
    float normalTimeScale_ = 1.0f;
    std::size_t moveSubscription_ = 0;
};

}  // namespace Zentrel
