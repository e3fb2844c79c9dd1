/*
 * Holds the records of shipped, pack and generated levels in three static maps and turns them into
 * one JSON text and back. Open empties the maps and lets Load fill them from the folder; Find and
 * Edit choose the map from the RecordId. Edit changes memory alone, so a caller follows it with
 * Save, which writes the whole text again. A text that fails to parse leaves the maps empty, and
 * Load hands the file to DataFolder to be kept aside.
 */
#include "game/services/LevelRecords.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/RegularFile.h"
#include "game/state/LevelSource.h"
#include "game/state/PlayState.h"

namespace Zentrel {

namespace fs = std::filesystem;

namespace {

void LogError(const std::string& message) {
    Engine::Log::Write(Engine::Log::Level::Error, "LevelRecords: " + message);
}

// The fields of one record beside its name (the level's number or the generated level's key).
bool ReadRecord(const nlohmann::json& e, LevelRecord& r) {
    // Read as long long and held to 1000000000, so the cast to int cannot lose anything:
    // 3000000000 is refused, not wrapped.
    auto integer = [&e](const char* key, int low, int& value) {
        auto it = e.find(key);
        if (it == e.end() || !it->is_number_integer()) return false;
        const auto v = it->get<long long>();
        if (v < low || v > 1000000000) return false;
        value = static_cast<int>(v);
        return true;
    };
    auto text = [&e](const char* key, std::string& value) {
        auto it = e.find(key);
        if (it == e.end() || !it->is_string()) return false;
        value = it->get<std::string>();
        return true;
    };
    // The order of the tests matters: e must be an object before its keys are looked up, and
    // contains guards the const operator[], which must not be given a missing key. BestSolution
    // may be absent, but a value that is not text fails the record. On false, r may be half
    // filled.
    if (!e.is_object() || !integer("FewestMoves", 0, r.fewestMoves) ||
        !integer("Attempts", 0, r.attempts) || !integer("HintsUsed", 0, r.hintsUsed) ||
        !e.contains("Solved") || !e["Solved"].is_boolean() || !e.contains("Seconds") ||
        !e["Seconds"].is_number() || e["Seconds"].get<double>() < 0 ||
        !text("FirstSolved", r.firstSolved) ||
        (e.contains("BestSolution") && !text("BestSolution", r.bestSolution)))
        return false;
    r.solved = e["Solved"].get<bool>();
    r.seconds = e["Seconds"].get<double>();
    return true;
}

// The caller puts the record's name into j first; ordered_json keeps insertion order, so the name
// leads the fields.
nlohmann::ordered_json WriteRecord(const LevelRecord& r, nlohmann::ordered_json j) {
    j["Solved"] = r.solved;
    j["FewestMoves"] = r.fewestMoves;
    j["Attempts"] = r.attempts;
    j["HintsUsed"] = r.hintsUsed;
    // Tenths of a second go into the text, so 14.24 becomes 14.2; the record in memory keeps its
    // full value.
    j["Seconds"] = std::round(r.seconds * 10.0) / 10.0;
    j["FirstSolved"] = r.firstSolved;
    j["BestSolution"] = r.bestSolution;
    return j;
}

nlohmann::ordered_json LevelsJson(const LevelRecords::Records& records) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& [level, r] : records) {
        nlohmann::ordered_json j;
        j["Level"] = level;
        levels.push_back(WriteRecord(r, j));
    }
    return levels;
}

// The list argument names the place in the reason, as in "Packs[0].Levels[2] is not a level
// record". When an entry is bad, out keeps those read before it.
bool ParseLevels(const nlohmann::json& levels, const std::string& list, LevelRecords::Records& out,
                 std::string& reason) {
    if (!levels.is_array()) return reason = "it has no " + list + " list", false;
    out.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& e = levels[i];
        const std::string where = list + "[" + std::to_string(i) + "]";
        LevelRecord r;
        auto number = e.is_object() ? e.find("Level") : e.end();
        if (number == e.end() || !number->is_number_integer() || number->get<long long>() < 1 ||
            number->get<long long>() > 1000000000 || !ReadRecord(e, r))
            return reason = where + " is not a level record", false;
        const int level = number->get<int>();
        // A repeated level fails the whole text, since picking one of the two records would lose
        // the other.
        if (out.count(level))
            return reason = where + " repeats level " + std::to_string(level), false;
        out[level] = r;
    }
    return true;
}

}  // namespace

void LevelRecords::Open(const fs::path& folder) {
    folder_ = folder;
    records_.clear();
    packs_.clear();
    generated_.clear();
    // A file that had to be left alone in an earlier folder must not stop Save in the new one.
    writable_ = true;
    if (folder_.empty()) return;
    // What an interrupted write left; never while another game may be writing here.
    Engine::DataFolder::RemoveLeftovers(FilePath());
    Load();
}

void LevelRecords::Close() {
    folder_.clear();
    records_.clear();
    packs_.clear();
    generated_.clear();
    writable_ = true;
}

fs::path LevelRecords::FilePath() {
    return folder_.empty() ? fs::path() : folder_ / kFileName;
}

// A generated key outranks a pack, and a pack the bare number. The pointer stays good while other
// records are added, as std::map does not move its elements, but Open and Close end it.
const LevelRecord* LevelRecords::Find(const RecordId& id) {
    if (!id.generated.empty()) {
        auto it = generated_.find(id.generated);
        return it == generated_.end() ? nullptr : &it->second;
    }
    const Records* records = id.pack.empty() ? &records_ : PackRecords(id.pack);
    if (!records) return nullptr;
    auto it = records->find(id.level);
    return it == records->end() ? nullptr : &it->second;
}

// Creates what is missing, down to a new pack's map, so use Find for a mere look-up: a record made
// here goes into the text of the next Save.
LevelRecord& LevelRecords::Edit(const RecordId& id) {
    if (!id.generated.empty()) return generated_[id.generated];
    return (id.pack.empty() ? records_ : packs_[id.pack])[id.level];
}

RecordId LevelRecords::Played() {
    // A generated level counts as one only in the game mode; in another mode the choice falls
    // through to the pack or the plain number, which converts to a RecordId.
    if (LevelSource::Generated() && PlayState::mode == GameMode::Game)
        return RecordId::OfGenerated(LevelSource::GeneratedKey());
    if (LevelSource::InPack()) return RecordId::OfPack(LevelSource::packKey, PlayState::levelIndex);
    return PlayState::levelIndex;
}

const LevelRecords::Records* LevelRecords::PackRecords(const std::string& packKey) {
    auto it = packs_.find(packKey);
    return it == packs_.end() ? nullptr : &it->second;
}

std::vector<std::uint64_t> LevelRecords::SolvedGeneratedSeeds(const std::string& difficulty) {
    std::vector<std::uint64_t> seeds;
    const std::string prefix = difficulty + "-";
    for (const auto& [key, r] : generated_) {
        if (!r.solved || key.rfind(prefix, 0) != 0) continue;
        std::uint64_t seed = 0;
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        // The digits must run to the end of the key: "hard-12" gives 12 for "hard", while
        // "daily-2027-01-02" stops at the dash after 2027 and is passed over. A number too large
        // for 64 bits sets ec.
        const auto [end, ec] = std::from_chars(first, last, seed);
        if (ec == std::errc() && end == last && first != last) seeds.push_back(seed);
    }
    return seeds;
}

std::string LevelRecords::Serialize() {
    nlohmann::ordered_json root;
    root["Levels"] = LevelsJson(records_);
    // An empty group is left out rather than written as an empty list; Parse accepts its absence.
    if (!packs_.empty()) {
        nlohmann::ordered_json packs = nlohmann::ordered_json::array();
        for (const auto& [key, records] : packs_)
            packs.push_back({{"Pack", key}, {"Levels", LevelsJson(records)}});
        root["Packs"] = packs;
    }
    if (!generated_.empty()) {
        nlohmann::ordered_json made = nlohmann::ordered_json::array();
        for (const auto& [key, r] : generated_) {
            nlohmann::ordered_json j;
            j["Key"] = key;
            made.push_back(WriteRecord(r, j));
        }
        root["Generated"] = made;
    }
    return root.dump();
}

// Checks the packs and generated lists as well, then drops them, so a fault there gives false even
// though out has been filled.
bool LevelRecords::Parse(const std::string& text, std::map<int, LevelRecord>& out,
                         std::string& reason) {
    std::map<std::string, Records> packs;
    std::map<std::string, LevelRecord> generated;
    return Parse(text, out, packs, generated, reason);
}

bool LevelRecords::Parse(const std::string& text, Records& out,
                         std::map<std::string, Records>& packs, std::string& reason) {
    std::map<std::string, LevelRecord> generated;
    return Parse(text, out, packs, generated, reason);
}

bool LevelRecords::Parse(const std::string& text, Records& out,
                         std::map<std::string, LevelRecord>& generated, std::string& reason) {
    std::map<std::string, Records> packs;
    return Parse(text, out, packs, generated, reason);
}

// Fills the outputs as it reads, so on false they may hold part of the text; Load clears them for
// that reason.
bool LevelRecords::Parse(const std::string& text, Records& out,
                         std::map<std::string, Records>& packs,
                         std::map<std::string, LevelRecord>& generated, std::string& reason) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return reason = "it is not JSON", false;
    auto levels = root.is_object() ? root.find("Levels") : root.end();
    if (levels == root.end() || !levels->is_array()) return reason = "it has no Levels list", false;
    if (!ParseLevels(*levels, "Levels", out, reason)) return false;
    packs.clear();
    generated.clear();
    // Packs' records; a file written before packs, or with none played, has none.
    if (auto list = root.find("Packs"); list != root.end()) {
        if (!list->is_array()) return reason = "its Packs is not a list", false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& e = (*list)[i];
            const std::string where = "Packs[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("Pack") || !e["Pack"].is_string() ||
                !e.contains("Levels"))
                return reason = where + " is not a pack's records", false;
            const std::string key = e["Pack"].get<std::string>();
            if (packs.count(key)) return reason = where + " repeats its pack", false;
            // packs[key] makes the entry before its levels are read, so a pack with an empty list
            // still counts in the repeat test.
            if (!ParseLevels(e["Levels"], where + ".Levels", packs[key], reason)) return false;
        }
    }
    // Generated levels, by their key; a file from before them has none.
    auto made = root.find("Generated");
    if (made == root.end()) return true;
    if (!made->is_array()) return reason = "its Generated list is not a list", false;
    for (std::size_t i = 0; i < made->size(); ++i) {
        const auto& e = (*made)[i];
        const std::string where = "Generated[" + std::to_string(i) + "]";
        LevelRecord r;
        auto key = e.is_object() ? e.find("Key") : e.end();
        // An empty key is refused because an empty generated field in a RecordId means the record
        // is not a generated level's, so Find could not reach it.
        if (key == e.end() || !key->is_string() || key->get<std::string>().empty() ||
            !ReadRecord(e, r))
            return reason = where + " is not a level record", false;
        if (generated.count(key->get<std::string>()))
            return reason = where + " repeats " + key->get<std::string>(), false;
        generated[key->get<std::string>()] = r;
    }
    return true;
}

void LevelRecords::Load() {
    const fs::path file = FilePath();
    // Not a file of ours (a folder, a link, a FIFO): left as it is, never read or replaced.
    const Engine::RegularFile::Result read =
        Engine::DataFolder::ReadStore(file, kMaxFileSize, "Level records", writable_);
    if (read.notOurs() || read.status == Engine::RegularFile::Status::Missing) return;
    // Set before Parse, which replaces it on failure: a file that could not be read reports
    // read.problem, one that was read reports what was wrong in its text.
    std::string reason = "it " + read.problem;
    if (read.ok() && Parse(read.text, records_, packs_, generated_, reason)) return;
    records_.clear();
    packs_.clear();
    generated_.clear();
    LogError("\"" + file.string() + "\" is damaged (" + reason + ")");
    Engine::DataFolder::KeepDamaged(
        file, kDamagedSuffix,
        "Level records are damaged and cannot be kept aside; they are left as they are and "
        "nothing will be recorded",
        "Level records were damaged and start afresh; the old file is kept as ", writable_);
}

void LevelRecords::Save() {
    // Records without a folder, or whose file must be left alone, stay in memory and the call
    // returns quietly.
    if (folder_.empty() || !writable_) return;
    Engine::DataFolder::Write(FilePath(), Serialize());
}

}  // namespace Zentrel
