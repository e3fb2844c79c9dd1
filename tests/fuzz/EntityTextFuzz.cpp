// A level's entity text on its own, the part of a level file that the level builder and the
// solver take apart token by token (LevelPlay.h checks the rest).

#include "fuzz/LevelPlay.h"

using namespace Zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<GameLevel> level = Fuzz::EntityTextLevel(text))
        Fuzz::CheckLevelPlays(*level, size);
    return 0;
}
