// The level pack file, as the level select's page, `play --pack` and `pack check` read it:
// LevelPack::Parse. A file is either refused whole with a message, or read to a pack of at least
// one level, each refused level with its reason; the pack's own text reads back to the same pack.

#include <string>

#include "fuzz/FuzzCheck.h"
#include "game/board/LevelPack.h"

using namespace Zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<LevelPack> pack = LevelPack::Parse(text, "fuzz", error);
    if (!pack) {
        FUZZ_CHECK(!error.empty(), "a refused pack has no message");
        return 0;
    }
    FUZZ_CHECK(!pack->levels.empty(), "a pack with no level was read");
    FUZZ_CHECK(pack->levels.size() <= LevelPack::kMaxLevels, "too many levels were read");
    for (const std::string& why : pack->refused)
        FUZZ_CHECK(!why.empty(), "a refused level has no reason");
    const std::string again = pack->Text();
    std::optional<LevelPack> back = LevelPack::Parse(again, "again", error);
    FUZZ_CHECK(back.has_value(), "a pack's own text is refused: " + error);
    FUZZ_CHECK(back->refused.empty(), "a pack's own text holds a level it refuses");
    FUZZ_CHECK(back->Text() == again, "a pack's text does not read back to the same pack");
    FUZZ_CHECK(back->Key() == pack->Key(), "a pack's key changes when it is written again");
    return 0;
}
