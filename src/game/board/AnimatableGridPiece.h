#pragma once

#include "engine/core/Component.h"

namespace Zentrel {

// Marks the board tiles that the level open and close cascades scale.
class AnimatableGridPiece : public Engine::Component {};

}  // namespace Zentrel
