#pragma once

#include "game/board/IRotatable.h"
#include "game/rules/Wall.h"

namespace Zentrel {

// Opens on two opposite sides: a slide passes straight through.
class WallPipe : public Wall, public IRotatable {};

}  // namespace Zentrel
