#pragma once

#include <filesystem>
#include <optional>

#include "game/board/GameLevel.h"

namespace Zentrel {

// The level being made in the editor, as the editor's own buttons and the end of a run see it:
// kept among the player's levels, copied as a share code, replaced by a pasted or a kept one.
class EditedLevel {
public:
    // Keeps the edited level among the player's levels (OwnLevels), unless the board is empty.
    static void Keep();
    // The edited level as it stands now; none outside the editor.
    static std::optional<GameLevel> Now();
    // Edits level in place of the edited one, which is kept first. keptFile names the kept level
    // it is, so that later keeps replace that file; empty for a level new to this player. False
    // outside the editor's edit mode.
    static bool Open(const GameLevel& level, const std::filesystem::path& keptFile);
};

}  // namespace Zentrel
