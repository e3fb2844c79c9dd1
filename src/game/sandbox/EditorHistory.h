#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>

#include "game/board/GameLevel.h"

namespace Zentrel {

// The editor's undo and redo: every state of the board the designer has left behind, oldest
// first, with the kept file it belongs to. A state is taken whenever the board rests changed
// (no tool held), so a drag over many cells is one step, and a clean, a heart, the reversed flag,
// a pasted code or an opened level is one step each. Class-wide, so play-testing and coming back
// keep it; a new visit to the editor starts it afresh.
class EditorHistory {
public:
    // The steps kept; the oldest go first beyond it.
    static inline std::size_t capacity = 256;

    static void Clear();
    // Takes the edited board as it stands now, when it differs from the step being shown. The
    // pieces are written out only after MarkChanged; the budget and the reversed flag are looked
    // at every time, which costs nothing.
    static void Poll();
    // The pieces may have changed: a tool acted, the board was cleaned or built again.
    static void MarkChanged() { changed_ = true; }
    // Before a level of another file replaces the board: the steps so far belong to the file the
    // board was just kept in, and no later file is theirs.
    static void Seal();

    static bool CanUndo();
    static bool CanRedo();
    // Shows the step before or after; false when there is none or the editor cannot take it now.
    static bool Undo();
    static bool Redo();

    static std::size_t size() { return steps_.size(); }

    // The edited level's designer's solution was found on, or comes with, this board; once the
    // board is another, the solution is dropped.
    static void NoteSolution(const GameLevel& level);
    // Whether the level's designer's solution belongs to its board.
    static bool SolutionFits(const GameLevel& level);

private:
    struct Step {
        GameLevel level;
        std::filesystem::path file;
        bool sealed = false;
    };

    static bool Acting();
    static void Record(const GameLevel& level);
    static void Restore(std::size_t index);
    // Steps taken before the board's first keep learn the file it went to.
    static void FillFile(const std::filesystem::path& file);

    static inline std::deque<Step> steps_;
    static inline std::size_t at_ = 0;
    static inline std::optional<GameLevel> solutionBoard_;
    static inline bool changed_ = true;
};

}  // namespace Zentrel
