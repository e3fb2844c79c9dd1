#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/board/GameLevel.h"
#include "game/board/LevelPack.h"

namespace Zentrel {

// Where the game mode's level comes from when it is none of the shipped set: a generated level
// (endless play, the day's level) or a level pack. It lives below the screens, beside the play
// state, so that the records can tell whose record a turn counts for without including the
// sessions that choose the levels. Its writers are EndlessPlay and PackSession, through their own
// names; the others only look.
class LevelSource {
public:
    // The generated level being played, its seed and difficulty, and its day ("YYYY-MM-DD") when
    // it is the day's level; no level outside endless play and the day's level.
    static inline std::optional<GameLevel> generated;
    static inline std::uint64_t seed = 0;
    static inline std::string difficulty;
    static inline std::string day;
    // The level pack being played, and the key of its records (LevelPack::Key, worked out once).
    static inline std::optional<LevelPack> pack;
    static inline std::string packKey;

    static bool Generated() { return generated.has_value(); }
    // The key of the generated level's record: "hard-12" for endless play, "daily-2027-01-02" for
    // the day's.
    static std::string GeneratedKey() {
        return day.empty() ? difficulty + "-" + std::to_string(seed) : DailyKey(day);
    }
    static std::string DailyKey(const std::string& ofDay) { return "daily-" + ofDay; }
    static bool InPack() { return pack.has_value(); }
    static int PackCount() { return pack ? static_cast<int>(pack->levels.size()) : 0; }
};

}  // namespace Zentrel
