#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sandbox/ShareTuning.h"

namespace Engine {
class TextMesh;
}

namespace Zentrel {

// Whether the edited level can be solved within its hearts, shown under the board while the
// editor is open: "Solvable in N moves" or "No solution within N moves". The exact solver runs
// on a worker thread of its own, as the hint's does, so that no frame waits for it; a board that
// changes while it searches stops the stale search at once, and a search that runs past the time
// limit is given up. Only Update, on the main thread, touches the scene.
class LevelVerdict : public Engine::Component {
public:
    static inline Engine::Ref<LevelVerdict> instance;

    Engine::Ref<Engine::TextMesh> text;
    ShareTuning::Verdict tuning;

    void OnEnable() override { instance = this; }
    void OnDestroy() override;
    void Update() override;

    // A search is running for the level shown now.
    bool pending() const { return running_.has_value(); }
    // The line shown, or none (in the game, or before the first answer).
    std::optional<std::string> shown() const { return shown_; }
    // The verdict's text for a search's outcome: the shortest solution's length, or none.
    std::string Describe(std::optional<int> moves, int budget) const;

private:
    struct Answer {
        std::uint64_t generation = 0;
        bool stopped = false;
        std::optional<int> moves;
    };
    struct Inbox {
        std::mutex mutex;
        std::vector<Answer> answers;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> stop;
        std::shared_ptr<std::atomic<bool>> done;
    };
    struct Running {
        std::uint64_t generation = 0;
        int budget = 0;
        std::chrono::steady_clock::time_point started;
        std::shared_ptr<std::atomic<bool>> stop;
    };

    void StopRunning();
    void Show(std::optional<std::string> line, bool bad);
    void JoinFinished(bool all);

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::vector<Worker> workers_;
    std::uint64_t generation_ = 0;
    std::optional<Running> running_;
    // The level file's text of the level last asked about.
    std::string asked_;
    std::optional<std::string> shown_;
};

}  // namespace Zentrel
