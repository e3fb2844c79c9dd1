/*
 * Finds the next move by replaying the turns played so far on a solver model and searching from
 * the state they reach. Request snapshots the position and hands copies to a worker thread; the
 * worker's answer waits in a mutex-guarded inbox until Update takes it on the main thread. A
 * generation number, raised by Request and by Clear, ties an answer to its search, so Update can
 * drop one whose position is gone.
 */
#include "game/services/HintService.h"

#include <algorithm>
#include <exception>

#include "game/rules/RedoManager.h"
#include "game/services/ServiceHost.h"
#include "game/state/PlayState.h"
#include "solver/LevelSolver.h"
#include "solver/TurnRules.h"

namespace Zentrel {

namespace {

// The vertical axis is tested first, so {0.7, 0.7} reads as Up; a vector with both parts within
// 0.5 of zero is no direction.
std::optional<Solver::Direction> DirectionOf(Engine::Vec2 v) {
    if (v.y > 0.5f) return Solver::Direction::Up;
    if (v.y < -0.5f) return Solver::Direction::Down;
    if (v.x < -0.5f) return Solver::Direction::Left;
    if (v.x > 0.5f) return Solver::Direction::Right;
    return std::nullopt;
}

Engine::Vec2 VectorOf(Solver::Direction d) {
    return {static_cast<float>(Solver::DeltaX(d)), static_cast<float>(Solver::DeltaY(d))};
}

}  // namespace

std::optional<Solver::LevelModel> HintService::ModelOf(const GameLevel& level, std::string& error) {
    Solver::LevelInput input;
    if (level.characterPositions.size() != 2) {
        error = "a level needs exactly two character positions";
        return std::nullopt;
    }
    for (size_t i = 0; i < 2; ++i)
        input.characterPositions[i] = {level.characterPositions[i].x,
                                       level.characterPositions[i].y};
    input.entityData = level.entityData;
    input.moveCount = level.moveCount;
    input.reversed = level.reversed;
    try {
        // An exception from the timing rules becomes the error text and an empty result, so
        // Request can treat it like a level that does not parse.
        input.timing = Solver::RulesTiming::Shipped();
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return Solver::LevelModel::Parse(input, &error);
}

HintService::Position HintService::Now() const {
    Position p;
    p.level = PlayState::levelIndex;
    p.mode = static_cast<int>(PlayState::mode);
    if (redoManager) p.turns = redoManager->turns;
    return p;
}

bool HintService::Request() {
    const GameLevel* level = ServiceHost::Played();
    if (!level || PlayState::mode == GameMode::SandboxEdit) return false;
    std::string error;
    std::optional<Solver::LevelModel> model = ModelOf(*level, error);
    if (!model) return false;
    // The early returns above come before this, so a refused request leaves an earlier answer
    // standing.
    Clear();
    asked_ = Now();
    pending_ = true;
    std::vector<Solver::Direction> played;
    for (Engine::Vec2 t : asked_.turns)
        if (auto d = DirectionOf(t)) played.push_back(*d);
    // Clear has already raised the number once: from 4 it goes to 5 there and to 6 here, and the
    // worker carries 6.
    const std::uint64_t generation = ++generation_;
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The worker owns copies of everything it reads; it touches nothing of the scene.
    std::thread thread(
        [model = std::move(*model), played = std::move(played), generation, inbox = inbox_, done] {
            Answer answer;
            answer.generation = generation;
            Solver::State state = Solver::TurnRules::Start(model);
            bool playing = !state.lost;
            for (Solver::Direction d : played) {
                if (!playing) break;
                const Solver::TurnResult turn = Solver::TurnRules::Step(model, state, d);
                // A turn that does not end in Moved stops the replay and the search is skipped;
                // the answer is still posted, with no move in it.
                playing = turn.outcome == Solver::TurnOutcome::Moved;
                state = turn.state;
            }
            if (playing) {
                const Solver::SolveReport report = Solver::LevelSolver::Analyse(model, state);
                if (report.Solvable() && !report.solution.empty()) {
                    const Solver::Direction first = report.solution.front();
                    answer.first = first;
                    // The arrow goes on the character that leaves its cell; the left one when both
                    // do.
                    const Solver::TurnResult turn = Solver::TurnRules::Step(model, state, first);
                    const bool leftMoves = turn.state.cells[0] != state.cells[0];
                    const bool rightMoves = turn.state.cells[1] != state.cells[1];
                    answer.character = !leftMoves && rightMoves ? 1 : 0;
                    // On a reversed level the right character goes the opposite way: a first input
                    // of Left that moves it alone gives an arrow to the right.
                    const Solver::Direction way =
                        answer.character == 1 && model.Reversed() ? Solver::Opposite(first) : first;
                    answer.direction = VectorOf(way);
                }
            }
            {
                std::lock_guard<std::mutex> lock(inbox->mutex);
                inbox->answers.push_back(answer);
            }
            done->store(true);
        });
    workers_.push_back({std::move(thread), done});
    return true;
}

void HintService::Clear() {
    ++generation_;  // whatever is still being searched is for a position left behind
    pending_ = false;
    answer_.reset();
}

void HintService::JoinFinished(bool all) {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (all || it->done->load()) {
            // A joinable std::thread that is destroyed ends the program, so the join must come
            // before the erase.
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void HintService::Update() {
    std::vector<Answer> answers;
    {
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        answers.swap(inbox_->answers);
    }
    JoinFinished(false);
    // Runs before the answers are looked at: if a turn was played since the request, Clear raises
    // the generation and the loop below skips the old answer.
    if ((pending_ || answer_) && !(Now() == asked_)) Clear();
    for (const Answer& a : answers) {
        if (a.generation != generation_ || !pending_) continue;
        pending_ = false;
        // An empty a.first still fills answer_: the outer optional says a search has ended, the
        // inner one whether it found a move.
        answer_ = a.first;
        movingCharacter_ = a.character;
        movingDirection_ = a.direction;
        OnHint.Invoke(a.first);
    }
}

void HintService::OnDestroy() {
    // Only at the end of the scene: a search still running is waited for here.
    JoinFinished(true);
    // Another component may have taken instance in its OnEnable since; it must keep it.
    if (instance.Get() == this) instance = nullptr;
}

std::optional<std::string> HintService::Token() const {
    if (!shown()) return std::nullopt;
    if (!*answer_) return std::string("none");
    return std::string(Solver::DirectionToken(**answer_));
}

}  // namespace Zentrel
