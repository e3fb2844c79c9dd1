#pragma once

#include "game/board/IRotatable.h"
#include "game/rules/Wall.h"

namespace Zentrel {

// Opens on two adjacent sides: a slide goes in and stops there.
class WallCorner : public Wall, public IRotatable {};

}  // namespace Zentrel
