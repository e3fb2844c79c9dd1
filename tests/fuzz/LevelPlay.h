#pragma once

// What the level harnesses check once a level has been read: the solver's reader and the game's.
// The solver models the level or says why not. The game (through the level builder in the
// headless game) plays a turn, an undo and a restart and settles after each; a turn that never
// ends (a character handed back and forth between two portals that both lead into a wall) must
// end by the undo or the restart; the undo and the restart bring back the state before them.

#include <cstdlib>

#include "app/SolveCommand.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzCheck.h"
#include "game/board/GameLevel.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/GameContent.h"
#include "game/flow/PlayerOptions.h"
#include "game/presentation/GameButtonReplay.h"
#include "headless/HeadlessGame.h"
#include "solver/PieceText.h"
#include "engine/core/Runtime.h"

namespace Zentrel::Fuzz {

// which: picks the direction of both turns (modulo 4).
inline void CheckLevelPlays(const GameLevel& level, std::size_t which) {
    // Read once: the catalogue, the templates and the tuning are the game's own, not the input.
    static const GameContent& content = GameContent::Shipped();
    // The solver reads the same fields or says why not.
    std::string modelError;
    if (!App::SolveCommand::Model(level, modelError))
        FUZZ_CHECK(!modelError.empty(), "a level the solver refuses has no message");
    // The level text's tokenizer on its own: every token it answers has no line break left in it.
    for (const std::string& token : Solver::PieceText::Split(level.entityData))
        FUZZ_CHECK(token.find('\n') == std::string::npos, "a token kept a line break");

    // The game at 20 frames a second, the slowest the headless commands allow: the rules' outcome
    // does not depend on the frame rate, and the run is three times faster than at 60. The scene
    // is built once for the process (building it is most of a run) and each input is a new start
    // of the game on its level; it lives to the end of the process.
    static App::HeadlessGame* shared = nullptr;
    // Settled, and a few frames more: a fade that the last step started (a wall lock shown again
    // by an undo) has reached the sprite by then.
    auto settle = [](App::HeadlessGame& game) {
        const bool settled = game.Settle();
        game.StepFor(0.2f);
        return settled;
    };
    try {
        if (!shared) {
            // Reduced motion: the opening cascade of every input is short, and the rules are the
            // same.
            PlayerOptions::Override(std::nullopt, true, std::nullopt);
            shared = new App::HeadlessGame(content, Fuzz::EmptyFolder("data"), level, std::nullopt,
                                           {1.0f / 20.0f});
            // Before the engine's own statics go: the scene's objects use them as they end.
            // The restart key's hold is the design's second; a short one restarts alike.
            if (auto* replay = Engine::Runtime::scene().FindObjectOfType<GameButtonReplay>())
                replay->fillTime = 0.1f;
            std::atexit([] {
                delete shared;
                shared = nullptr;
            });
        } else {
            shared->StartLevel(level);
        }
        App::HeadlessGame& game = *shared;
        FUZZ_CHECK(settle(game), "the level never settled after opening");
        const std::string start = game.StateKey();
        const char directions[] = {'U', 'R', 'D', 'L'};
        const char direction = directions[which % 4];

        // A turn ends, or hands a character back and forth between two portals that both lead
        // into a wall, which only an undo or a restart stops.
        game.Move(direction);
        // Only the states after an undo and a restart are compared: the turns need no fade tail.
        const bool turnEnded = game.Settle();
        if (game.solvedCount() > 0) return;  // solved in one: the next level has opened
        if (game.UndoDepth() == 1) {
            game.Undo();
            FUZZ_CHECK(settle(game), turnEnded ? "an undo never settled"
                                               : "an undo did not stop an endless turn");
            FUZZ_CHECK(game.UndoDepth() == 0, "the undo left its turn on the list");
            FUZZ_CHECK(game.StateKey() == start,
                       "an undo did not bring back the start:\n" + start + "\n" + game.StateKey());
        } else {
            FUZZ_CHECK(turnEnded, "a refused turn never settled");
        }

        game.Move(direction);
        game.Settle();
        if (game.solvedCount() > 0) return;
        game.Restart();
        FUZZ_CHECK(settle(game), "a restart never settled");
        FUZZ_CHECK(game.StateKey() == start,
                   "a restart did not bring back the start:\n" + start + "\n" + game.StateKey());
    } catch (const LevelLoadError& e) {
        FUZZ_CHECK(*e.what() != '\0', "a level the game cannot start has no message");
    }
}

}  // namespace Zentrel::Fuzz
