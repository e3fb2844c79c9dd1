#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"

namespace Engine {
class Palette;
}

namespace Zentrel {

// The design-time values of the player aids (assets/tuning/aids.json): redo, hints and the
// per-level record.
struct AidsTuning {
    // How much faster than normal an undone restart plays the attempt back.
    float restoreTimeScale = 8.0f;
    // The redo and hint buttons, in the top-right frame beside undo and restart.
    Engine::Vec2 redoButtonPosition{572, 420};
    Engine::Vec2 hintButtonPosition{468, 420};
    // The hint arrow: its distance from the character's centre, its size, its colour beside the
    // left and the right character, and the length of one soft pulse.
    float hintArrowDistance = 0.8f;
    float hintArrowScale = 0.95f;
    Engine::Rgba hintArrowColorLeft{1, 0.65f, 0.4f, 1};
    Engine::Rgba hintArrowColorRight{0.36f, 0.8f, 0.94f, 1};
    float hintPulseTime = 1.1f;
    // The line that says no solution is left: its height on the board, size and colour.
    float hintMessageY = -3.55f;
    int hintMessageFontSize = 30;
    Engine::Rgba hintMessageColor{0.96f, 0.95f, 1, 1};
    // One breath of the undo and restart buttons when the attempt can go no further.
    float outOfMovesPulseTime = 1.2f;
    // The board's lines, in the asset only (none without it). Out of moves, and the same with
    // the device's keys ({line}, {undo}, {restart}); a play-tested level solved in {n} turns (and
    // in one), and the way back to editing added ({key} with keys and pads, the button named
    // otherwise); a move made while the level still opens.
    std::string outOfMovesText, outOfMovesKeysText;
    std::string playTestSolvedText, playTestSolvedOneText;
    std::string playTestBackKeysText, playTestBackText;
    std::string notReadyText;
    // The record strip under the level select, in canvas units from the level number's centre.
    float recordLineY = -88;
    Engine::Vec2 recordLineSize{264, 44};
    int recordLineFontSize = 16;
    Engine::Rgba recordLineColor{0.73f, 0.71f, 0.86f, 1};
    // The line's colour when the level was solved in the fewest moves it can be.
    Engine::Rgba recordBestColor{0.2f, 0.88f, 0.82f, 1};
    // The button beside the record strip that plays the best solution back, and its gap from it.
    float solutionButtonSize = 44;
    float solutionButtonGap = 8;
    // The play-back, in seconds of game time: before the first move, the arrows shown before
    // each move, and the solved board held before the level is given back.
    float replayLeadTime = 0.6f;
    float replayPromptTime = 0.45f;
    float replayEndTime = 1.5f;
    // Asked before a designer's solution is shown to a player who has not solved the level.
    std::string designerSolutionQuestion = "Show the designer's solution?";

    // Throws std::runtime_error naming the file and the field when a value is malformed; a
    // missing file or field keeps its default.
    static AidsTuning Load(const std::filesystem::path& file, const Engine::Palette& palette);
};

}  // namespace Zentrel
