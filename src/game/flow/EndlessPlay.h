#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "game/board/GameLevel.h"
#include "game/state/LevelSource.h"

namespace Zentrel {

// The generated levels being played instead of the shipped ones: endless play (a difficulty and
// a seed that grows by one with every solve) or the day's level (its seed is the date, the same
// for every player). The game does not make levels itself: the program hands it a maker (the
// level generator with its proofs); a worker thread keeps the next level ready, so that a solved
// level opens the next at once. Class-level, like the records: one run plays one of them at a time.
class EndlessPlay {
public:
    // Makes the level of a seed in a difficulty ("easy", "medium", "hard"), or none. Called on
    // the worker thread: it must touch nothing of the scene.
    using Maker =
        std::function<std::optional<GameLevel>(std::uint64_t seed, const std::string& difficulty)>;

    // dailyDifficulty: the difficulty of every day's level.
    static void SetMaker(Maker maker, std::string dailyDifficulty = "medium");
    static const std::string& DailyDifficulty() { return dailyDifficulty_; }
    static bool HasMaker() { return static_cast<bool>(maker_); }

    // Starts endless play at seed, ending a pack being played; false (nothing changed) when no
    // level could be made.
    static bool Start(const std::string& difficulty, std::uint64_t seed);
    // Starts the level of day "YYYY-MM-DD" (taken as well formed) in the daily difficulty, the
    // same way.
    static bool StartDaily(const std::string& day);
    // Back to the shipped levels.
    static void Stop();

    static bool Active() { return current_.has_value(); }
    static bool Daily() { return !day_.empty(); }
    static std::uint64_t Seed() { return seed_; }
    static const std::string& Difficulty() { return difficulty_; }
    static const std::string& Day() { return day_; }
    static const GameLevel* Current() { return current_ ? &*current_ : nullptr; }
    // The key of the level's record: "hard-12" for endless play, "daily-2027-01-02" for the day's.
    static std::string RecordKey();
    static std::string DailyKey(const std::string& day) { return LevelSource::DailyKey(day); }
    // Today's date in UTC, "YYYY-MM-DD", the same day for every player at once.
    static std::string Today();
    // The seed of a day "YYYY-MM-DD" (taken as well formed): its digits, 20270102.
    static std::uint64_t DaySeed(const std::string& day);
    // Whether the record of today's level shows it solved.
    static bool TodaySolved();
    // A text of assets/tuning/endless.json for the level being played: "{difficulty}",
    // "{seed}", "{day}" (YYYY-MM-DD) and "{dayOfMonth}" (01 to 31) filled in.
    static std::string Fill(const std::string& pattern);

    // The level was solved: endless play moves on to the next seed (taking the level the worker
    // has ready, or waiting for it); the day's level ends, back to the shipped levels.
    static void Advance();

private:
    static void PrepareNext();

    static inline Maker maker_;
    static inline std::string dailyDifficulty_ = "medium";
    // The level played, below the screens where the records read it, under the session's names.
    static inline std::optional<GameLevel>& current_ = LevelSource::generated;
    static inline std::uint64_t& seed_ = LevelSource::seed;
    static inline std::string& difficulty_ = LevelSource::difficulty;
    static inline std::string& day_ = LevelSource::day;
    // The next seed's level, being made on the worker thread.
    static inline std::future<std::optional<GameLevel>> next_;
    static inline std::uint64_t nextSeed_ = 0;
};

}  // namespace Zentrel
