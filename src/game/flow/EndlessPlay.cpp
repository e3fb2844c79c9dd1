/*
 * Plays generated levels one at a time, made by a maker function handed in beforehand. Start makes
 * a seed's level and sets a worker on the next seed; Advance takes the worker's level, raises the
 * seed and sets the worker going again. The day's level has no successor, so StartDaily starts no
 * worker and Advance just stops. The level, seed, difficulty and day live in LevelSource, and a
 * non-empty day is what marks daily play.
 */
#include "game/flow/EndlessPlay.h"

#include <ctime>

#include "game/flow/PackSession.h"
#include "game/services/LevelRecords.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/StringUtils.h"

namespace Zentrel {

void EndlessPlay::SetMaker(Maker maker, std::string dailyDifficulty) {
    // Waits for a worker still running the old maker and drops its level, so that none of them is
    // played under the new one.
    Stop();
    maker_ = std::move(maker);
    dailyDifficulty_ = std::move(dailyDifficulty);
}

bool EndlessPlay::Start(const std::string& difficulty, std::uint64_t seed) {
    if (!maker_) return false;
    // The worker may already hold this very level.
    std::optional<GameLevel> level;
    // get() leaves next_ invalid, so the wait below is for a prepared level that does not match.
    if (next_.valid() && nextSeed_ == seed && difficulty_ == difficulty && day_.empty())
        level = next_.get();
    if (next_.valid()) next_.wait();
    next_ = {};
    if (!level) level = maker_(seed, difficulty);
    if (!level) return false;
    current_ = std::move(level);
    seed_ = seed;
    difficulty_ = difficulty;
    day_.clear();
    PrepareNext();
    PackSession::End();  // a generated level is no pack's
    return true;
}

bool EndlessPlay::StartDaily(const std::string& day) {
    if (!maker_) return false;
    if (next_.valid()) next_.wait();
    next_ = {};
    const std::uint64_t seed = DaySeed(day);
    auto level = maker_(seed, dailyDifficulty_);
    if (!level) return false;
    current_ = std::move(level);
    seed_ = seed;
    difficulty_ = dailyDifficulty_;
    day_ = day;
    PackSession::End();
    return true;
}

void EndlessPlay::Stop() {
    if (next_.valid()) next_.wait();
    next_ = {};
    current_.reset();
    day_.clear();
}

std::string EndlessPlay::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

std::uint64_t EndlessPlay::DaySeed(const std::string& day) {
    std::uint64_t seed = 0;
    // Dashes are skipped: "2027-01-02" gives 20270102.
    for (char c : day)
        if (c >= '0' && c <= '9') seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
    return seed;
}

bool EndlessPlay::TodaySolved() {
    const LevelRecord* r = LevelRecords::FindGenerated(DailyKey(Today()));
    return r && r->solved;
}

std::string EndlessPlay::RecordKey() {
    return LevelSource::GeneratedKey();
}

std::string EndlessPlay::Fill(const std::string& pattern) {
    using Halvek::Utils::StringUtils;
    std::string text = StringUtils::Fill(pattern, "difficulty", difficulty_);
    text = StringUtils::Fill(text, "seed", std::to_string(seed_));
    text = StringUtils::Fill(text, "day", day_);
    return StringUtils::Fill(text, "dayOfMonth", day_.size() == 10 ? day_.substr(8) : "");
}

void EndlessPlay::PrepareNext() {
    nextSeed_ = seed_ + 1;
    // The worker gets its own copies, so it never reads the static fields, which may change while
    // it runs.
    Maker maker = maker_;
    const std::string difficulty = difficulty_;
    const std::uint64_t seed = nextSeed_;
    next_ = std::async(std::launch::async,
                       [maker, seed, difficulty] { return maker(seed, difficulty); });
}

void EndlessPlay::Advance() {
    if (!Active()) return;
    if (Daily()) {
        Stop();
        return;
    }
    // With no level pending, the maker runs here and the caller waits for it.
    std::optional<GameLevel> level = next_.valid() ? next_.get() : maker_(seed_ + 1, difficulty_);
    next_ = {};
    if (!level) {
        Halvek::Utils::DebugUtils::LogError("no level for seed " + std::to_string(seed_ + 1));
        Stop();
        return;
    }
    current_ = std::move(level);
    // PrepareNext counts from seed_, so this comes first: after seed 12 is solved, 13 is played
    // and 14 prepared.
    ++seed_;
    PrepareNext();
}

}  // namespace Zentrel
