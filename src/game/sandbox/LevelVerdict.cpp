/*
 * Keeps a line of text in step with the level being edited by solving it in the background. Update
 * collects finished answers, compares the level's text with the last one asked about and, when it
 * differs, stops the old search and starts a worker thread for the new one. Workers and Update
 * meet only in the locked inbox and in two atomic flags per worker: stop goes to the worker, done
 * comes back. Each search has a generation number, by which late answers are recognised.
 */
#include "game/sandbox/LevelVerdict.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMesh.h"
#include "game/board/ShareCode.h"
#include "game/rules/Character.h"
#include "game/rules/Diamond.h"
#include "game/sandbox/EditedLevel.h"
#include "game/services/HintService.h"
#include "game/state/PlayState.h"
#include "solver/LevelSolver.h"
#include "solver/TurnRules.h"

namespace Zentrel {

std::string LevelVerdict::Describe(std::optional<int> moves, int budget) const {
    // One move, or a budget of one, has wording of its own; every other number, 0 included, is
    // filled into the general text.
    if (moves)
        return *moves == 1 ? tuning.solvableOne
                           : ShareTuning::Fill(tuning.solvable, "n", std::to_string(*moves));
    return budget == 1 ? tuning.unsolvableOne
                       : ShareTuning::Fill(tuning.unsolvable, "n", std::to_string(budget));
}

void LevelVerdict::Show(std::optional<std::string> line, bool bad) {
    // Stored even without a text object, so shown() still answers. No line disables the text,
    // which is different from an empty line.
    shown_ = std::move(line);
    if (!text) return;
    text->SetEnabled(shown_.has_value());
    text->text = shown_.value_or("");
    text->color = bad ? tuning.unsolvableColor : tuning.color;
}

void LevelVerdict::StopRunning() {
    if (!running_) return;
    // Only asks the search to stop. Its thread stays in workers_ until JoinFinished collects it,
    // so the frame does not wait here.
    running_->stop->store(true);
    running_.reset();
}

void LevelVerdict::Update() {
    std::vector<Answer> answers;
    {
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        // Swapped out whole, so the lock is held only for a moment and no worker waits while the
        // answers are handled.
        answers.swap(inbox_->answers);
    }
    JoinFinished(false);
    for (const Answer& a : answers) {
        if (!running_ || a.generation != running_->generation) continue;  // a board left behind
        // Read before the reset, which destroys the running record. For instance, an answer of
        // generation 4 is passed over while 5 runs, and 5 stays pending.
        const int budget = running_->budget;
        running_.reset();
        if (!a.stopped) Show(Describe(a.moves, budget), !a.moves);
    }

    if (PlayState::mode == GameMode::Game) {
        StopRunning();
        // Forgotten on leaving the editor, so that coming back asks again even about the same
        // level.
        asked_.clear();
        if (shown_) Show(std::nullopt, false);
        return;
    }
    const std::optional<GameLevel> level = EditedLevel::Now();
    if (!level) return;
    const std::string asked = ShareCode::FileText(*level);
    // The text stands for the whole level, so an unchanged board starts no second search.
    if (asked != asked_) {
        asked_ = asked;
        StopRunning();
        const Engine::Scene& scene = Engine::Runtime::scene();
        // Play-testing needs a character and a diamond on each side; so does a verdict.
        std::string error;
        std::optional<Solver::LevelModel> model;
        if (PlayState::mode == GameMode::SandboxPlay ||
            (scene.FindObjectsOfType<Character>(true).size() >= 2 &&
             scene.FindObjectsOfType<Diamond>(true).size() >= 2))
            model = HintService::ModelOf(*level, error);
        if (!model) {
            Show(tuning.notReady, false);
            return;
        }
        Running run;
        run.generation = ++generation_;
        run.budget = level->moveCount;
        run.started = std::chrono::steady_clock::now();
        // Shared by the running record, the worker's entry and the thread, so it lives as long as
        // the last of them.
        run.stop = std::make_shared<std::atomic<bool>>(false);
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The worker owns copies of all it reads and touches nothing of the scene.
        std::thread thread([model = std::move(*model), generation = run.generation, stop = run.stop,
                            inbox = inbox_, done] {
            const Solver::SolveReport report =
                Solver::LevelSolver::Analyse(model, Solver::TurnRules::Start(model), stop.get());
            Answer answer;
            answer.generation = generation;
            answer.stopped = report.stopped;
            if (report.Solvable()) answer.moves = static_cast<int>(report.solution.size());
            {
                std::lock_guard<std::mutex> lock(inbox->mutex);
                inbox->answers.push_back(answer);
            }
            // Set last, after the answer is in the inbox, so joining a worker marked done takes
            // next to no time.
            done->store(true);
        });
        // The thread has to be kept: destroying a std::thread that was not joined ends the
        // program.
        workers_.push_back({std::move(thread), run.stop, done});
        running_ = run;
    }
    if (running_) {
        const float seconds =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - running_->started)
                .count();
        if (seconds > tuning.timeLimit) {
            // asked_ is kept, so a level given up on is not tried again until it changes.
            StopRunning();
            char limit[16];
            std::snprintf(limit, sizeof limit, "%g", tuning.timeLimit);
            Show(ShareTuning::Fill(tuning.tooLong, "s", limit), true);
        } else if (seconds > tuning.checkingDelay && shown_ != tuning.checking) {
            Show(tuning.checking, false);
        }
    }
}

void LevelVerdict::JoinFinished(bool all) {
    for (auto it = workers_.begin(); it != workers_.end();) {
        // Without all, only workers that are done are joined and Update never blocks on a search.
        // With all, each is told to stop and waited for in turn.
        if (all || it->done->load()) {
            if (all) it->stop->store(true);
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void LevelVerdict::OnDestroy() {
    // A search still running is told to stop and waited for: it stops within a few states.
    JoinFinished(true);
    // Another verdict may have taken the place in its OnEnable, and then it must stay.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace Zentrel
