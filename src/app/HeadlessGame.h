#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/PlayToken.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/board/GameLevel.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameMode.h"

namespace Zentrel::App {

// An editor token given where the editor is not open.
class PlayTokenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game scene run without a window or sound, stepped at 60 frames per second of simulated
// time: the engine of `play`, `screenshot` and `check-levels`.
class HeadlessGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Opens the preferences of dataDir, builds the game scene (playing customLevel when given) and
    // waits until the opening cascade has ended. Throws LevelLoadError when no level can start.
    // With startMode SandboxEdit the run starts in the editor, on customLevel as the edited level
    // when given, else on an empty one.
    HeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                 std::optional<GameLevel> customLevel, GameMode startMode = GameMode::Game);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Steps until nothing moves (no character moving, no level loading, no tween of a board
    // piece) or until maxSeconds of game time have passed; answers whether it settled.
    bool Settle(float maxSeconds = 10.0f);
    bool IsSettled() const;
    void StepFor(float seconds);

    // Key presses through the input router, as a player makes them.
    void Move(char direction);  // 'U', 'D', 'L', 'R': an arrow key pressed and released
    void Undo();                // Z
    void Restart();             // R held past the restart button's fill time
    // Throws PlayTokenError for an editor token outside the editor.
    void Apply(const PlayToken& token);

    // The editor, as a player works it: the entry picked, the mouse over a cell, the buttons.
    void Pick(const std::string& typeName);
    void PointAtCell(int x, int y);
    void MouseButton(bool right, bool down);
    void ReleaseTools();
    void PlayPause();               // Tab
    void ClickPlayPause();
    void Clean(float holdSeconds);  // R held
    void ToggleEditor();

    int solvedCount() const;
    // The state as one JSON object (the play command's line).
    std::string StateJson(bool settled) const;

private:
    void Press(Engine::Key key, float holdSeconds);
    void MoveMouseTo(Engine::Vec2 screen);

    bool leftHeld_ = false;
    bool rightHeld_ = false;

    Engine::PreferencesStore store_;
    std::unique_ptr<Engine::InputSystem> input_;
};

}  // namespace Zentrel::App
