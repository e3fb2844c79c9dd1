#include "game/services/SolutionReplay.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/board/Finder.h"
#include "game/board/GameLevel.h"
#include "game/input/InputContext.h"
#include "game/input/InputRouter.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/services/HintService.h"
#include "game/services/LevelRecords.h"
#include "game/services/ServiceHost.h"
#include "game/state/PlayState.h"
#include "game/state/ScreenMotion.h"
#include "solver/Direction.h"
#include "solver/TurnRules.h"

namespace Zentrel {

namespace {

// The input as the arrow key that gives it.
std::string ArrowOf(Engine::Vec2 d) {
    return d.y > 0.5f ? "\u2191" : d.y < -0.5f ? "\u2193" : d.x < 0 ? "\u2190" : "\u2192";
}

}  // namespace

// This is already true while Begin restarts the level and still true while Stop does, because both
// call Init with phase_ not Idle.
bool SolutionReplay::IsRunning() {
    return instance && instance->phase_ != Phase::Idle;
}

int SolutionReplay::BudgetOf(const GameLevel& level) {
    // Asked every frame by the menu's button: the model is built once for each level played.
    static std::optional<GameLevel> known;
    static int budget = 0;
    if (!known || !known->SameBoard(level)) {
        known = level;
        std::string error;
        const auto model = HintService::ModelOf(level, error);
        // Each extra-move piece adds one move to the budget.
        budget =
            model ? model->MoveCount() + std::popcount(model->ExtraMoveMask()) : level.moveCount;
    }
    return budget;
}

std::optional<std::vector<Engine::Vec2>> SolutionReplay::BestSolutionOf(const RecordId& id) {
    return MovesOf(LevelRecords::Find(id));
}

std::optional<std::vector<Engine::Vec2>> SolutionReplay::BestSolutionOfPlayed() {
    return BestSolutionOf(LevelRecords::Played());
}

std::optional<std::vector<Engine::Vec2>> SolutionReplay::MovesOf(const LevelRecord* r) {
    if (!r || !r->solved || r->bestSolution.empty()) return std::nullopt;
    const GameLevel* played = ServiceHost::Played();
    if (!played) return std::nullopt;
    // More moves than the level allows is no solution of it (a damaged or hand-made record):
    // refused before it is read, as no input word is longer than five letters and a comma.
    const int budget = BudgetOf(*played);
    if (r->fewestMoves > budget || r->bestSolution.size() > static_cast<std::size_t>(budget) * 6)
        return std::nullopt;
    // A record's text has always been read with one comma after the last move let through.
    std::string_view text = r->bestSolution;
    if (text.ends_with(',')) text.remove_suffix(1);
    auto moves = GameLevel::MovesOf(std::string(text), static_cast<std::size_t>(budget));
    // Not written by this game: nothing to show.
    if (!moves || moves->empty()) return std::nullopt;
    return moves;
}

std::optional<std::vector<Engine::Vec2>> SolutionReplay::DesignersSolution() {
    const GameLevel* played = ServiceHost::Played();
    if (PlayState::mode != GameMode::Game || !played) return std::nullopt;
    // Once solved, the player's own best solution is the one to watch.
    const LevelRecord* r = LevelRecords::Find(LevelRecords::Played());
    if (r && r->solved) return std::nullopt;
    const GameLevel& level = *played;
    auto moves = GameLevel::MovesOf(level.designerSolution);
    // Like a best solution, one longer than the level allows is none of it.
    if (!moves || moves->empty() || moves->size() > static_cast<std::size_t>(BudgetOf(level)))
        return std::nullopt;
    return moves;
}

void SolutionReplay::Start() {
    if (auto* router = Engine::Runtime::scene().FindObjectOfType<InputRouter>())
        input_ = &router->inputSystem();
    ShowArrows(false);
    SetCaption("");
}

void SolutionReplay::OnDestroy() {
    // The listener goes first so that it no longer reports to this object. Unlike Stop, this does
    // not restart the level.
    stopper_.reset();
    phase_ = Phase::Idle;
    if (instance.Get() == this) instance = nullptr;
}

bool SolutionReplay::Begin() {
    auto moves = BestSolutionOfPlayed();
    if (!moves) return false;
    const std::size_t count = moves->size();
    return Play(std::move(*moves),
                "Best solution: " + std::to_string(count) + " moves \u00b7 any key stops it");
}

bool SolutionReplay::BeginDesigners() {
    auto moves = DesignersSolution();
    if (!moves) return false;
    const std::size_t count = moves->size();
    return Play(std::move(*moves),
                "Designer's solution: " + std::to_string(count) + " moves \u00b7 any key stops it");
}

bool SolutionReplay::Play(std::vector<Engine::Vec2> moves, const std::string& caption) {
    ServiceHost* host = ServiceHost::current;
    if (phase_ != Phase::Idle || PlayState::mode != GameMode::Game || !host || !host->HasDriver() ||
        !movementManager)
        return false;
    moves_ = std::move(moves);
    // Which character leaves its cell on each move, from the rules' model: an arrow beside one
    // that stands against a wall would point nowhere.
    movers_.assign(moves_.size(), {true, true});
    std::string error;
    if (const GameLevel* played = host->PlayedLevel())
        if (auto model = HintService::ModelOf(*played, error)) {
            Solver::State state = Solver::TurnRules::Start(*model);
            for (std::size_t i = 0; i < moves_.size(); ++i) {
                const Solver::Direction d = moves_[i].y > 0.5f    ? Solver::Direction::Up
                                            : moves_[i].y < -0.5f ? Solver::Direction::Down
                                            : moves_[i].x < 0     ? Solver::Direction::Left
                                                                  : Solver::Direction::Right;
                const Solver::TurnResult turn = Solver::TurnRules::Step(*model, state, d);
                movers_[i] = {turn.state.cells[0] != state.cells[0],
                              turn.state.cells[1] != state.cells[1]};
                if (turn.outcome != Solver::TurnOutcome::Moved) break;
                state = turn.state;
            }
        }
    next_ = 0;
    timer_ = leadTime;
    stopRequested_ = false;
    // Set before the level starts again, so that the new start is not counted as an attempt.
    phase_ = Phase::Waiting;
    host->CloseMenu();
    host->StartLevel();
    if (input_) {
        Engine::Ref<SolutionReplay> self(this);
        stopper_ = std::make_unique<AnyInput>(*input_, [self] {
            if (self) self->stopRequested_ = true;
        });
    }
    SetCaption(caption);
    return true;
}

void SolutionReplay::Stop() {
    if (phase_ == Phase::Idle) return;
    stopper_.reset();
    ShowArrows(false);
    SetCaption("");
    // Still running while the level starts again: that start is not the player's attempt.
    if (next_ > 0 && ServiceHost::current) ServiceHost::current->StartLevel();
    phase_ = Phase::Idle;
    moves_.clear();
    next_ = 0;
}

bool SolutionReplay::Resting() const {
    if (ScreenMotion::levelLoading || ScreenMotion::menuMoving ||
        InputContextState::current == InputContext::UIContext)
        return true;
    for (auto& c : Finder::allCharacters)
        if (c && c->moving) return true;
    return false;
}

void SolutionReplay::Update() {
    if (phase_ == Phase::Idle) return;
    // The key that stops the replay is heard in the frame's input step; the stop itself waits
    // for here, so that the same key does not also reach the board it gives back.
    if (stopRequested_ || !movementManager) {
        Stop();
        return;
    }
    if (Resting()) return;
    const float dt = Engine::Time::deltaTime();
    const std::string progress = " \u00b7 any key stops it";
    switch (phase_) {
        case Phase::Idle:
            break;
        case Phase::Waiting:
        case Phase::Moving:
            if (phase_ == Phase::Waiting && (timer_ -= dt) > 0) break;
            if (next_ >= moves_.size() || PlayState::collectedDiamonds >= 2) {
                phase_ = Phase::Ending;
                timer_ = endTime;
                SetCaption(PlayState::collectedDiamonds >= 2
                               ? "Solved in " + std::to_string(next_) + " moves"
                               : std::string());
                break;
            }
            phase_ = Phase::Prompt;
            timer_ = promptTime;
            ShowArrows(true);
            SetCaption("Move " + std::to_string(next_ + 1) + " of " +
                       std::to_string(moves_.size()) + ": " + ArrowOf(moves_[next_]) + progress);
            break;
        case Phase::Prompt: {
            if ((timer_ -= dt) > 0) break;
            ShowArrows(false);
            const int before = movementManager->move;
            movementManager->Move(moves_[next_]);
            if (movementManager->move == before) {
                // The level no longer takes this solution from here: nothing more to show.
                Stop();
                return;
            }
            ++next_;
            phase_ = Phase::Moving;
            break;
        }
        case Phase::Ending:
            if ((timer_ -= dt) <= 0) Stop();
            break;
    }
}

void SolutionReplay::ShowArrows(bool shown) {
    MovementManager* mover = movementManager.Get();
    // Checking next_ here protects the reads of movers_ and moves_ below once the last move has
    // been made.
    const bool any = shown && mover && next_ < moves_.size();
    for (int side = 0; side < 2; ++side) {
        Engine::SpriteRenderer* arrow = side == 0 ? leftArrow.Get() : rightArrow.Get();
        if (!arrow) continue;
        Character* character =
            any && movers_[next_][static_cast<std::size_t>(side)]
                ? (side == 0 ? mover->leftCharacter.Get() : mover->rightCharacter.Get())
                : nullptr;
        arrow->SetEnabled(character != nullptr);
        if (!character) continue;
        Engine::Vec2 d = moves_[next_];
        // With reversed controls the right character goes the opposite way, so (1, 0) becomes (-1,
        // 0) and its arrow lands on its other side.
        if (side == 1 && mover->reversed) d = {-d.x, -d.y};
        const Engine::Vec2 at = character->Position2D() + d * arrowDistance;
        Engine::Transform& t = arrow->transform();
        t.SetPosition({at.x, at.y, 0});
        // atan2 gives radians from the x axis and the engine gets degrees: right is 0, up is 90.
        t.SetEulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>});
        t.SetLocalScale({arrowScale, arrowScale, 1});
        arrow->color = side == 0 ? leftColor : rightColor;
    }
}

// Empty text also switches the caption off, which is how the other methods hide it.
void SolutionReplay::SetCaption(const std::string& text) {
    if (!caption) return;
    caption->text = text;
    caption->SetEnabled(!text.empty());
}

}  // namespace Zentrel
