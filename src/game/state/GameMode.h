/*
 * The modes of play; a solution replay starts only in Game.
 */
#pragma once

namespace Zentrel {

enum class GameMode : int { Game = 0, SandboxEdit = 1, SandboxPlay = 2 };

}  // namespace Zentrel
