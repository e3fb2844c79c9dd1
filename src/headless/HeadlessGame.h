#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/board/GameLevel.h"
#include "game/board/LevelPack.h"
#include "game/flow/GameContent.h"
#include "game/state/GameMode.h"
#include "headless/PlayToken.h"

namespace Zentrel::App {

// An editor token given where the editor is not open.
class PlayTokenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game scene run without a window or sound, stepped by simulated frames (60 a second unless
// told otherwise): the engine of `play`, `screenshot` and `check-levels`. The rules' outcomes do
// not depend on the frame times.
class HeadlessGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Opens the preferences of dataDir, builds the game scene (playing customLevel when given, or
    // else startLevel when given, as the level select starts it: saved as the current level, and
    // played from memory when the folder cannot be written) and waits until the opening cascade
    // has ended. Throws LevelLoadError when no level can start and InputAssetError when the
    // action asset cannot be read. framePattern: the lengths of the simulated frames in seconds,
    // used in turn over and over (one entry for a steady rate; a long one among short ones for a
    // hitch). With startMode SandboxEdit the run starts in the editor, on customLevel as the
    // edited level when given, else on an empty one. With a pack the game plays its levels, from
    // startLevel when given, else from the first not yet solved.
    HeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                 std::optional<GameLevel> customLevel, std::optional<int> startLevel = std::nullopt,
                 std::vector<float> framePattern = {kFrame}, GameMode startMode = GameMode::Game,
                 std::optional<LevelPack> pack = std::nullopt);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Plays another level in the same scene, as a start of the game on it with the data folder
    // dataDir would (a folder other than the one in use, which is let go), with its opening
    // cascade shown at once: the level harnesses build the scene once and play one input after
    // another, each on an empty folder.
    void StartLevel(const GameLevel& level, const std::filesystem::path& dataDir);

    // Steps until nothing moves (no character moving, no level loading, no tween of a board
    // piece, no attempt being played back, no hint being searched) or until maxSeconds of game
    // time have passed; answers whether it settled.
    bool Settle(float maxSeconds = 10.0f);
    // GameStateReport's, for the harnesses that hold a game.
    static bool IsSettled();
    void StepFor(float seconds);

    // Key presses through the input router, as a player makes them.
    void Move(char direction);  // 'U', 'D', 'L', 'R': an arrow key pressed and released
    void Undo();                // Z
    void Restart();             // R held past the restart button's fill time
    void Menu();                // Escape: opens and closes the main menu
    void Submit();              // Enter: confirms the menu's highlighted button
    void Redo();                // Y
    // A pad control pressed and let go (pad:NAME), on a pad plugged in for it.
    void PressPad(const std::string& control);
    // H, then frames until the hint's search has answered (it runs on a thread of its own).
    void Hint();
    // A pointer press at the centre of a button of PlayToken::Buttons, released after `hold`
    // seconds of game time. A button that is not shown takes no click: the answer is false, with
    // the reason in `warning`.
    bool Click(const std::string& button, float hold, std::string* warning = nullptr);
    // The pointer moved over that button (one frame), as a click begins; false, with the reason,
    // when it does not reach it.
    bool PointAt(const std::string& button, std::string* warning = nullptr);
    // Plays one token; false, with a warning, when a click found its button not shown. Throws
    // PlayTokenError for an editor token outside the editor.
    bool Apply(const PlayToken& token, std::string* warning = nullptr);

    // The editor, as a player works it: the entry picked, the mouse over a cell, the buttons.
    void Pick(const std::string& typeName);
    void PointAtCell(int x, int y);
    void MouseButton(bool right, bool down);
    void ReleaseTools();
    void PlayPause();               // Tab
    void Clean(float holdSeconds);  // R held
    // The main menu's editor toggle, as a player reaches it: the menu opened when it is closed,
    // then a click on the toggle. False, with the reason in `warning`, when it takes no click.
    bool ToggleEditor(std::string* warning = nullptr);
    // One small input from a kind of device ("keyboard", "mouse", "gamepad", "playstation",
    // "touch"), through the input system as the platform would send it: Shift, a pixel of mouse
    // motion, the Select button of a generic or a PlayStation pad (plugged in at its first use),
    // a tap at the bottom of the screen.
    void UseDevice(const std::string& kind);
    // Plugs in the generic or the PlayStation pad the first time a token needs it; answers its id.
    int PlugPad(bool playStation);

    // The devices, for input the tokens do not cover (a key chord, a pad button, a touch); queued
    // events are heard on the next step.
    Engine::InputSystem& input() { return *input_; }

    int solvedCount() const;
    // Turns on the undo list: grows by one for every accepted turn.
    int UndoDepth() const;
    bool AnyCharacterDead() const;
    // GameStateReport's key and JSON of the state, for the harnesses that hold a game.
    std::string StateKey() const;
    static std::string StateJson(bool settled);

private:
    void Press(Engine::Key key, float holdSeconds);
    void MoveMouseTo(Engine::Vec2 screen);
    void StepFrame();
    float NextFrame();
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);
    // The class-wide state of the game's play that outlives a scene (the editor's, the
    // achievements reported, the board's message), as a run starts it.
    static void ResetClassState();
    void OpenDataFolder(const std::filesystem::path& dataDir);
    static void CloseDataFolder();
    // Closes what the run opened and empties the scene, leaving nothing behind that refers to
    // this object: at the end of a run, or when no level could start.
    void EndRun();

    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool genericPadPlugged_ = false;
    bool playStationPadPlugged_ = false;

    std::vector<float> framePattern_;
    std::size_t nextFrame_ = 0;

    Engine::PreferencesStore store_;
    std::unique_ptr<Engine::InputSystem> input_;
};

}  // namespace Zentrel::App
