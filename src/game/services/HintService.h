#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/board/GameLevel.h"
#include "solver/Direction.h"
#include "solver/LevelModel.h"

namespace Zentrel {

class RedoManager;

// The next move of a shortest solution from where the player stands. The exact solver searches
// on a worker thread of its own, so that a long search never holds a frame up; its answer comes
// back through a small inbox that Update empties on the main thread, the only thread that
// touches the scene. An answer for a position the player has since left is thrown away.
class HintService : public Engine::Component {
public:
    static inline Engine::Ref<HintService> instance;
    // Raised on the main thread when an answer is shown: the input, or none when no solution is
    // left within the hearts.
    static inline Engine::Event<std::optional<Solver::Direction>> OnHint;

    Engine::Ref<RedoManager> redoManager;

    // The solver's view of a level; none, with the reason, when it cannot be modelled.
    static std::optional<Solver::LevelModel> ModelOf(const GameLevel& level, std::string& error);

    void OnEnable() override { instance = this; }
    void OnDestroy() override;
    void Update() override;

    // Starts a search from the position of now; false when there is no level being played.
    bool Request();
    bool pending() const { return pending_; }
    // The answer shown for the position of now: shown() is false while there is none.
    bool shown() const { return answer_.has_value() && Now() == asked_; }
    std::optional<Solver::Direction> direction() const { return shown() ? *answer_ : std::nullopt; }
    // The character (0 left, 1 right) that moves first on the hinted input, and the way it goes.
    int movingCharacter() const { return movingCharacter_; }
    Engine::Vec2 movingDirection() const { return movingDirection_; }
    // For the headless state: "up", "down", "left", "right", "none", or nothing.
    std::optional<std::string> Token() const;
    // Forgets the answer shown; a search still running is ignored when it ends.
    void Clear();

private:
    struct Answer {
        std::uint64_t generation = 0;
        std::optional<Solver::Direction> first;
        int character = 0;
        Engine::Vec2 direction{};
    };
    // Shared with the workers; a worker puts one answer in and says it is done.
    struct Inbox {
        std::mutex mutex;
        std::vector<Answer> answers;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    // What the position of a request was: the level and the turns played since its start.
    struct Position {
        int level = 0;
        int mode = 0;
        std::vector<Engine::Vec2> turns;
        bool operator==(const Position&) const = default;
    };
    Position Now() const;
    void JoinFinished(bool all);

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::vector<Worker> workers_;
    std::uint64_t generation_ = 0;
    bool pending_ = false;
    Position asked_;
    std::optional<std::optional<Solver::Direction>> answer_;
    int movingCharacter_ = 0;
    Engine::Vec2 movingDirection_{};
};

}  // namespace Zentrel
