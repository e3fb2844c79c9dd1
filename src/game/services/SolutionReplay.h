#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "game/input/AnyInput.h"
#include "game/services/LevelRecords.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

namespace Zentrel {

struct GameLevel;
class MovementManager;

// Plays a solved level's best solution back to the player: the level starts afresh and, once it
// has opened and the menu has folded away, each recorded input is shown by an arrow beside each
// character and then played through the move driver, exactly as a player's turn (slides, sounds,
// hearts, triangles). A caption says which move it is. Any key, pad button, click or touch stops
// it, and so does the end of the solution; either way the level starts again for the player.
// While it runs the player's own moves and the game screen's buttons rest, the level's solve
// leads nowhere, and nothing is counted in the level's record.
class SolutionReplay : public Engine::Component {
public:
    static inline Engine::Ref<SolutionReplay> instance;

    Engine::Ref<MovementManager> movementManager;
    Engine::Ref<Engine::SpriteRenderer> leftArrow;
    Engine::Ref<Engine::SpriteRenderer> rightArrow;
    Engine::Ref<Engine::TextMesh> caption;
    // Seconds of game time: before the first move, the arrows shown before each move, and the
    // solved board held before the level comes back.
    float leadTime = 0.6f;
    float promptTime = 0.45f;
    float endTime = 1.5f;
    float arrowDistance = 0.95f;
    float arrowScale = 1.0f;
    Engine::Rgba leftColor{1, 1, 1, 1};
    Engine::Rgba rightColor{1, 1, 1, 1};

    // Whether a replay runs now (from the request until the level is given back).
    static bool IsRunning();
    // The moves of a level's best solution, or none when it has no solved record with its inputs
    // or the solution is longer than the budget of the level being played.
    static std::optional<std::vector<Engine::Vec2>> BestSolutionOf(const RecordId& id);
    // The best solution of the level being played, shipped, a pack's or generated.
    static std::optional<std::vector<Engine::Vec2>> BestSolutionOfPlayed();
    // The most moves a solution of the level can take: its budget and one for each extra move.
    static int BudgetOf(const GameLevel& level);
    // The moves of the designer's solution of the level being played, offered while the player
    // has not solved it; none otherwise, when its maker kept none, or when it is longer than the
    // level allows.
    static std::optional<std::vector<Engine::Vec2>> DesignersSolution();

    void OnEnable() override { instance = this; }
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Plays the best solution of the level being played; false when it has none or the game is
    // not on one of its own levels. The main menu, when open, folds away first.
    bool Begin();
    // Plays the designer's solution instead; false when there is none to offer.
    bool BeginDesigners();
    // Ends the replay and gives the level back to the player at its start.
    void Stop();

    // Moves played so far, and the solution's length.
    std::size_t played() const { return next_; }
    std::size_t length() const { return moves_.size(); }

private:
    enum class Phase { Idle, Waiting, Prompt, Moving, Ending };

    static std::optional<std::vector<Engine::Vec2>> MovesOf(const LevelRecord* record);
    bool Play(std::vector<Engine::Vec2> moves, const std::string& caption);

    void ShowArrows(bool shown);
    void SetCaption(const std::string& text);
    bool Resting() const;

    Phase phase_ = Phase::Idle;
    float timer_ = 0;
    std::vector<Engine::Vec2> moves_;
    // For each move: whether the left and the right character leave their cells.
    std::vector<std::array<bool, 2>> movers_;
    std::size_t next_ = 0;
    bool stopRequested_ = false;
    std::unique_ptr<AnyInput> stopper_;
    Engine::InputSystem* input_ = nullptr;
};

}  // namespace Zentrel
