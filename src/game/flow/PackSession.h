#pragma once

#include <optional>
#include <string>

#include "game/board/LevelPack.h"
#include "game/state/LevelSource.h"

namespace Zentrel {

// The level pack being played in the game mode, in place of the shipped levels: which of its
// levels is on the board, and the key of its records. The shipped
// levels' progress is left as it was and comes back when the pack ends. Class-wide, like the
// level being played.
class PackSession {
public:
    // Plays level n of the pack from now on (the first not yet solved when n is 0); the caller
    // starts the level (Director::Init).
    static void Begin(LevelPack pack, int n = 0);
    // Back to the shipped levels.
    static void End();
    // The last level is solved: back to the shipped levels, and the player is told.
    static void Finish();
    // What Finish tells, with {title}.
    static inline std::string finishedText = "Pack finished: {title}";
    static bool Active() { return pack_.has_value(); }
    static const LevelPack* Pack() { return pack_ ? &*pack_ : nullptr; }
    // The key of the pack's records (LevelPack::Key, worked out once), or "" without a pack.
    static const std::string& Key() { return key_; }
    static int Level() { return level_; }
    static int Count();
    static void SetLevel(int n);
    // The level on the board, or nullptr without a pack.
    static const GameLevel* CurrentLevel();

    // How many of a pack's levels are solved, and the first that is not (1 when all are).
    static int SolvedCount(const LevelPack& pack);
    static int FirstUnsolved(const LevelPack& pack);

private:
    // The pack played, below the screens where the records read it, under the session's names.
    static inline std::optional<LevelPack>& pack_ = LevelSource::pack;
    static inline std::string& key_ = LevelSource::packKey;
    static inline int level_ = 1;
};

}  // namespace Zentrel
