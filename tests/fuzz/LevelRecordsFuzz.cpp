// The per-level records file, read by LevelRecords::Open as the game does at start-up. A file
// that reads holds what Parse makes of it and is written back to a file that reads the same; a
// file that does not read is kept byte for byte as ".damaged" and the records start empty.

#include <fstream>
#include <iterator>
#include <map>

#include "fuzz/FuzzCheck.h"
#include "game/services/LevelRecords.h"

namespace {

namespace fs = std::filesystem;
using Zentrel::LevelRecord;
using Zentrel::LevelRecords;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path folder = Zentrel::Fuzz::EmptyFolder("records");
    const fs::path file = folder / LevelRecords::kFileName;
    const fs::path damaged = fs::path(file).concat(LevelRecords::kDamagedSuffix);
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::map<int, LevelRecord> parsed;
    std::string reason;
    const bool reads = LevelRecords::Parse(text, parsed, reason);

    LevelRecords::Open(folder);
    const std::string held = LevelRecords::Serialize();
    if (reads) {
        FUZZ_CHECK(!fs::exists(damaged), "a file that reads was kept aside as damaged");
        for (const auto& [level, r] : parsed) {
            const LevelRecord* kept = LevelRecords::Find(level);
            FUZZ_CHECK(kept && *kept == r, "level " + std::to_string(level) + " was not read");
        }
    } else {
        FUZZ_CHECK(ReadAll(damaged) == text, "the .damaged copy is not the file (" + reason + ")");
        FUZZ_CHECK(held == "{\"Levels\":[]}", "a damaged file left records behind: " + held);
    }

    // Written back and read again by a new run: the same records.
    LevelRecords::Save();
    FUZZ_CHECK(ReadAll(file) == held, "the file on disk is not what the records hold");
    fs::remove(damaged);
    LevelRecords::Open(folder);
    FUZZ_CHECK(!fs::exists(damaged), "the records' own file reads as damaged: " + held);
    FUZZ_CHECK(LevelRecords::Serialize() == held,
               "reading it again changed the records:\n" + held + "\n" + LevelRecords::Serialize());
    LevelRecords::Close();
    return 0;
}
