// A level's entity text on its own, the part of a level file that the level builder and the
// solver take apart token by token: the input is the text of "entityData", in a level with the
// characters in the middle of each half and a budget of five (LevelPlay.h checks the rest).

#include "fuzz/LevelPlay.h"

using namespace Zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameLevel level;
    level.characterPositions = {{-4.5f, 0.5f}, {3.5f, 0.5f}};
    level.entityData.assign(reinterpret_cast<const char*>(data), size);
    // Longer texts are refused by the file reader before anything sees them.
    if (level.entityData.size() > GameLevel::kMaxEntityDataSize) return 0;
    Fuzz::CheckLevelPlays(level, size);
    return 0;
}
