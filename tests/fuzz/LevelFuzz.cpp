// The level file, as `play`, `solve` and `screenshot` read it: through GameLevel::Load, then the
// solver's LevelModel::Parse and the game's level builder (LevelPlay.h). A file that does not read
// is refused with a message.

#include "fuzz/LevelPlay.h"

using namespace Zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<GameLevel> level =
        Fuzz::LevelFileLevel({reinterpret_cast<const char*>(data), size}, error);
    if (!level) {
        FUZZ_CHECK(!error.empty(), "a refused level file has no message");
        return 0;
    }
    // The length of the input picks the direction of the turns.
    Fuzz::CheckLevelPlays(*level, size);
    return 0;
}
