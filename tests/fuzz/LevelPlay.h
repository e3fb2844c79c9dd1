#pragma once

// What the level harnesses check once a level has been read: the solver's reader and the game's.
// The solver models the level or says why not. The game (through the level builder in the
// headless game) plays a turn, an undo and a restart and settles after each; a turn that never
// ends (a character handed back and forth between two portals that both lead into a wall) must
// end by the undo or the restart; the undo and the restart bring back the state before them.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SolveCommand.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzCheck.h"
#include "game/board/Finder.h"
#include "game/board/GameLevel.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/GameContent.h"
#include "game/menus/GameButtonReplay.h"
#include "game/state/PlayerOptions.h"
#include "headless/HeadlessGame.h"
#include "solver/PieceText.h"

namespace Zentrel::Fuzz {

// The game played on one level after another. The scene is built once (building it is most of a
// run) and every level is a new start of the game on it (HeadlessGame::StartLevel), which must
// leave nothing of the levels before it: a finding has to come back when its input is replayed
// alone (LevelResetTest.cpp).
class LevelPlayer {
public:
    // restTail: seconds stepped on after each step's frames (none in the harnesses; the test
    // that those frames are enough plays with a tail and compares).
    explicit LevelPlayer(float restTail = 0.0f) : restTail_(restTail) {}
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // The harnesses' player. It lives to the end of the process, and ends before the engine's
    // own statics go: the scene's objects use them as they end.
    static LevelPlayer& Shared() {
        static LevelPlayer* shared = new LevelPlayer(true, 0.0f);
        return *shared;
    }

    // Checks the level; which picks the direction of both turns (modulo 4). With seen, the
    // state after every step (the play command's JSON) is added to it, and the number of
    // characters after the opening.
    void Play(const GameLevel& level, std::size_t which, std::vector<std::string>* seen = nullptr);

private:
    static constexpr float kFrame = 1.0f / 20.0f;

    LevelPlayer(bool endAtExit, float restTail) : endAtExit_(endAtExit), restTail_(restTail) {}

    // Settled, and a few frames more: a fade that the last step started (a wall lock shown
    // again by an undo) has reached the sprite by then, and so has what the game keeps after a
    // restart (the level's record, an achievement), which the board's rest does not wait for.
    bool SettleWithFade(App::HeadlessGame& game) const {
        const bool settled = game.Settle();
        game.StepFor(0.2f + restTail_);
        return settled;
    }

    bool endAtExit_ = false;
    float restTail_ = 0.0f;
    std::size_t starts_ = 0;
    std::unique_ptr<App::HeadlessGame> game_;
};

inline void LevelPlayer::Play(const GameLevel& level, std::size_t which,
                              std::vector<std::string>* seen) {
    // Read once: the catalogue, the templates and the tuning are the game's own, not the input.
    static const GameContent& content = GameContent::Shipped();
    // The solver reads the same fields or says why not.
    std::string modelError;
    if (!App::SolveCommand::Model(level, modelError))
        FUZZ_CHECK(!modelError.empty(), "a level the solver refuses has no message");
    // The level text's tokenizer on its own: every token it answers has no line break left in it.
    for (const std::string& token : Solver::PieceText::Split(level.entityData))
        FUZZ_CHECK(token.find('\n') == std::string::npos, "a token kept a line break");

    auto note = [seen](const char* step) {
        if (seen) seen->push_back(std::string(step) + " " + App::HeadlessGame::StateJson(true));
    };
    try {
        if (!game_) {
            // The game at 20 frames a second, the slowest the headless commands allow: the
            // rules' outcome does not depend on the frame rate, and the run is three times
            // faster than at 60. Reduced motion: the opening cascade of every input is short,
            // and the rules are the same. The scene is built on a board of two characters and
            // nothing else; every input, the first too, is a new start on it, so that an input
            // plays alone as it does after others.
            PlayerOptions::Override(std::nullopt, true, std::nullopt);
            GameLevel empty;
            empty.characterPositions = {{-4.5f, 0.5f}, {3.5f, 0.5f}};
            game_ =
                std::make_unique<App::HeadlessGame>(content, Fuzz::EmptyFolder("data"), empty,
                                                    std::nullopt, std::vector<float>{kFrame});
            // The restart key's hold is the design's second; a short one restarts alike.
            if (auto* replay = Engine::Runtime::scene().FindObjectOfType<GameButtonReplay>())
                replay->fillTime = 0.1f;
            // The keys play every input: the router takes the keyboard before the first, as it
            // has after any input before.
            game_->UseDevice("keyboard");
            if (endAtExit_) std::atexit([] { Shared().game_.reset(); });
        }
        // Each input on an empty data folder: two take turns, the one in use is let go first.
        game_->StartLevel(level, Fuzz::EmptyFolder(++starts_ % 2 ? "data-b" : "data"));
        App::HeadlessGame& game = *game_;
        FUZZ_CHECK(SettleWithFade(game), "the level never settled after opening");
        note("opened");
        if (seen) seen->push_back("characters " + std::to_string(Finder::allCharacters.size()));
        const std::string start = game.StateKey();
        const char directions[] = {'U', 'R', 'D', 'L'};
        const char direction = directions[which % 4];

        // A turn ends, or hands a character back and forth between two portals that both lead
        // into a wall, which only an undo or a restart stops.
        game.Move(direction);
        // Only the states after an undo and a restart are compared: the turns need no fade tail.
        const bool turnEnded = game.Settle();
        note(turnEnded ? "turned" : "turning");
        if (game.solvedCount() > 0) return;  // solved in one: the next level has opened
        if (game.UndoDepth() == 1) {
            game.Undo();
            FUZZ_CHECK(SettleWithFade(game), turnEnded ? "an undo never settled"
                                                       : "an undo did not stop an endless turn");
            note("undone");
            FUZZ_CHECK(game.UndoDepth() == 0, "the undo left its turn on the list");
            FUZZ_CHECK(game.StateKey() == start,
                       "an undo did not bring back the start:\n" + start + "\n" + game.StateKey());
        } else {
            FUZZ_CHECK(turnEnded, "a refused turn never settled");
        }

        game.Move(direction);
        note(game.Settle() ? "turned again" : "turning again");
        if (game.solvedCount() > 0) return;
        game.Restart();
        FUZZ_CHECK(SettleWithFade(game), "a restart never settled");
        note("restarted");
        FUZZ_CHECK(game.StateKey() == start,
                   "a restart did not bring back the start:\n" + start + "\n" + game.StateKey());
    } catch (const LevelLoadError& e) {
        FUZZ_CHECK(*e.what() != '\0', "a level the game cannot start has no message");
        if (seen) seen->push_back(std::string("refused ") + e.what());
    }
}

// The entity_text harness's level: the input is its "entityData", with the characters in the
// middle of each half and a budget of five; none for a text the file reader refuses for its size.
inline std::optional<GameLevel> EntityTextLevel(std::string_view text) {
    if (text.size() > GameLevel::kMaxEntityDataSize) return std::nullopt;
    GameLevel level;
    level.characterPositions = {{-4.5f, 0.5f}, {3.5f, 0.5f}};
    level.entityData.assign(text);
    return level;
}

// The level harness's level: the input is the file, read as `play --level-file` reads it.
inline std::optional<GameLevel> LevelFileLevel(std::string_view bytes, std::string& error) {
    const std::filesystem::path file = ScratchFolder() / "level.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return GameLevel::Load(file, error);
}

// The harnesses' check: the level on the shared player.
inline void CheckLevelPlays(const GameLevel& level, std::size_t which) {
    LevelPlayer::Shared().Play(level, which);
}

}  // namespace Zentrel::Fuzz
