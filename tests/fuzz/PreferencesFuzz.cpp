// The preferences file, read by Engine::PreferencesStore at the first access after Open, as the
// game does at start-up. A file that loads is left as it was by the reading, is written back whole
// by the next set and reloads to the same values; a file that does not load is kept byte for byte
// as ".corrupt" and replaced by the empty store.

#include <fstream>
#include <iterator>

#include "engine/prefs/PreferencesStore.h"
#include "fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path folder = Zentrel::Fuzz::EmptyFolder("prefs");
    const fs::path file = folder / Engine::PreferencesStore::kFileName;
    const fs::path corrupt = fs::path(file).concat(Engine::PreferencesStore::kCorruptSuffix);
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    Engine::PreferencesStore store;
    store.Open(folder);
    const int music = store.GetInt("MusicStatus", 2);  // the first read loads the file
    (void)store.GetBool("AllPuzzlesFinished", false);
    const std::string held = store.Serialize();
    if (fs::exists(corrupt)) {
        FUZZ_CHECK(ReadAll(corrupt) == text, "the .corrupt copy is not the damaged file");
        FUZZ_CHECK(held == "{\"IntData\":[],\"BoolData\":[]}",
                   "a damaged file left values behind: " + held);
        FUZZ_CHECK(ReadAll(file) == held, "a damaged file was not replaced by the empty store");
    } else {
        FUZZ_CHECK(ReadAll(file) == text, "reading the file changed it");
    }

    // Written back: the set puts everything held on disk, and a new run reads the same.
    store.SetInt("MusicStatus", music);
    const std::string written = store.Serialize();
    FUZZ_CHECK(ReadAll(file) == written, "the file on disk is not what the store holds");
    for (const auto& entry : fs::directory_iterator(folder))
        FUZZ_CHECK(!Engine::DurableFile::IsTempOf(file, entry.path()),
                   "a temporary file was left behind");
    fs::remove(corrupt);
    Engine::PreferencesStore again;
    again.Open(folder);
    FUZZ_CHECK(again.GetInt("MusicStatus", music + 1) == music, "the value set was not reloaded");
    FUZZ_CHECK(!fs::exists(corrupt), "the store's own file reads as damaged: " + written);
    FUZZ_CHECK(again.Serialize() == written,
               "reloading changed the values:\n" + written + "\n" + again.Serialize());
    return 0;
}
