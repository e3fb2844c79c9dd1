/*
 * Picks the level for a game scene by trying the sources in turn. A pack's level wins unless a
 * custom level is set; then come the generated level, the handed-in one and the shipped list. The
 * shipped or custom number is settled before the last three are looked at, so a generated level is
 * shown under that number too.
 */
#include "game/flow/LevelChoice.h"

#include "game/board/LevelGameBuilder.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/PackSession.h"
#include "game/services/SaveManager.h"
#include "game/utils/DebugUtils.h"

using Halvek::Utils::DebugUtils;

namespace Zentrel {

LevelChoice::Chosen LevelChoice::Choose() {
    const int count = static_cast<int>(levels.size());
    if (const GameLevel* packLevel = PackSession::CurrentLevel(); packLevel && !customLevel)
        // A pack's level, numbered within its pack; the shipped levels' progress stays.
        return {PackSession::Level(), *packLevel, true};
    int n;
    if (!customLevel) {
        customGameLevel.reset();
        n = SaveManager::IsReady() ? SaveManager::GetValidCurrentLevel(count) : 1;
    } else {
        n = customLevelIndex;
    }
    if (n < 1 || n > count || !levels[static_cast<size_t>(n - 1)]) {
        std::string why = n >= 1 && n <= count ? levelErrors[static_cast<size_t>(n - 1)]
                                               : "level " + std::to_string(n) + " does not exist";
        // A handed-in level needs no shipped one behind it, so its number may lie outside the list
        // and is kept as it is.
        if (!customGameLevel) {
            DebugUtils::LogError(why);
            if (count == 0 || !levels[0]) throw LevelLoadError(count == 0 ? why : levelErrors[0]);
            n = 1;
        }
    }
    Chosen chosen;
    chosen.levelIndex = n;
    if (const GameLevel* generated = EndlessPlay::Current())
        chosen.level = *generated;
    else if (customGameLevel)
        chosen.level = *customGameLevel;
    else
        chosen.level = *levels[static_cast<size_t>(n - 1)];
    return chosen;
}

}  // namespace Zentrel
