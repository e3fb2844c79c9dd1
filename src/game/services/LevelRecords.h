#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zentrel {

// What the player has done in one level.
struct LevelRecord {
    bool solved = false;
    // The fewest turns of a solving attempt; 0 before the first solve.
    int fewestMoves = 0;
    // Every start of the level and every restart.
    int attempts = 0;
    int hintsUsed = 0;
    // Time spent playing the level, in seconds of real time.
    double seconds = 0;
    // The day of the first solve, "YYYY-MM-DD"; empty before it.
    std::string firstSolved;
    // The inputs of the attempt that took fewestMoves, "up,right,..."; files written before it
    // was kept have none, and read as empty.
    std::string bestSolution;

    bool operator==(const LevelRecord&) const = default;
};

// Which record: a shipped level's (its number alone), a pack's level's (the pack's key and the
// number within the pack) or a generated level's (its key, EndlessPlay::RecordKey).
struct RecordId {
    int level = 0;
    std::string pack;
    std::string generated;

    RecordId() = default;
    // A shipped level's number reads as its record's id.
    RecordId(int shippedLevel) : level(shippedLevel) {}  // NOLINT(google-explicit-constructor)
    static RecordId OfPack(std::string packKey, int level) {
        RecordId id(level);
        id.pack = std::move(packKey);
        return id;
    }
    static RecordId OfGenerated(std::string key) {
        RecordId id;
        id.generated = std::move(key);
        return id;
    }
    // One of the game's own levels, whose achievements and shortest solutions are known.
    bool Shipped() const { return level > 0 && pack.empty() && generated.empty(); }
    bool operator==(const RecordId&) const = default;
};

// The per-level records, "levelRecords.json" in the data folder beside "saveData.json":
//
//     {"Levels":[{"Level":1,"Solved":true,"FewestMoves":1,"Attempts":2,"HintsUsed":0,
//                 "Seconds":14.2,"FirstSolved":"2026-12-24","BestSolution":"right"}],
//      "Generated":[{"Key":"hard-12","Solved":true,...}]}
//
// Generated levels (endless play, the day's level) keep theirs under "Generated", by the key of
// EndlessPlay::RecordKey, with the same fields; a file without them reads as having none.
//
// Class-level, like the preferences: opened once per run, and every Save writes the whole file
// durably (never half a file). A file that does not read as this is kept aside as
// "levelRecords.json.damaged" (or ".damaged.2" and on, so an older copy stays too) and the
// records start empty, and the player is told, naming the copy; when no copy can be made the
// records stay in memory and the file is left alone. A folder, a link or a FIFO in the file's
// place is never read nor replaced: the records of this run stay in memory, and the player is
// told. Without a folder the records live in memory only. Writes go through DataFolder (a failed
// one is told to the player). Failures are logged, never thrown.
//
// A level pack's levels have records of their own, under the pack's key in an added list, so
// that the shipped levels' list reads as it always has:
//
//     {"Levels":[...],"Packs":[{"Pack":"Winter / Ann / 0123abcd...","Levels":[...]}]}
//
class LevelRecords {
public:
    using Records = std::map<int, LevelRecord>;

    static constexpr std::string_view kFileName = "levelRecords.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    // Ninety levels and the packs played, a few hundred bytes a level; anything past this is not
    // a records file.
    static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

    // Forgets what was held and reads folder/levelRecords.json.
    static void Open(const std::filesystem::path& folder);
    // Forgets everything; the records live in memory only until the next Open.
    static void Close();
    static std::filesystem::path FilePath();

    // The record of a level, or nullptr before anything was recorded for it.
    static const LevelRecord* Find(const RecordId& id);
    // The record of a level to change; a new one when there is none. Call Save afterwards.
    static LevelRecord& Edit(const RecordId& id);
    // The record of a generated level, by its key ("hard-12", "daily-2027-01-02").
    static const LevelRecord* FindGenerated(const std::string& key) {
        return Find(RecordId::OfGenerated(key));
    }
    // The level on the board in the game mode: a generated one, a pack's, or a shipped one.
    static RecordId Played();
    // The seeds of the solved generated levels of a difficulty (keys "DIFFICULTY-SEED").
    static std::vector<std::uint64_t> SolvedGeneratedSeeds(const std::string& difficulty);
    static void Save();

    // The file's text for the records held now.
    static std::string Serialize();
    // Reads a file's text; false, with the reason, when it is not a records file.
    static bool Parse(const std::string& text, std::map<int, LevelRecord>& out,
                      std::string& reason);
    static bool Parse(const std::string& text, Records& out, std::map<std::string, Records>& packs,
                      std::string& reason);
    static bool Parse(const std::string& text, Records& out,
                      std::map<std::string, LevelRecord>& generated, std::string& reason);
    static bool Parse(const std::string& text, Records& out, std::map<std::string, Records>& packs,
                      std::map<std::string, LevelRecord>& generated, std::string& reason);

    // The records of a pack, or nullptr before anything was recorded for it.
    static const Records* PackRecords(const std::string& packKey);

private:
    static void Load();

    static inline std::filesystem::path folder_;
    static inline std::map<int, LevelRecord> records_;
    static inline std::map<std::string, Records> packs_;
    static inline std::map<std::string, LevelRecord> generated_;
    static inline bool writable_ = true;
};

}  // namespace Zentrel
