#pragma once

#include <map>
#include <tuple>

#include "game/state/GameMode.h"

namespace Zentrel {

// Per mode: camera additive size, game grid-line alpha, show the placement hint, heart row height.
class SandboxStateMapping {
public:
    using Values = std::tuple<float, int, bool, float>;
    static const std::map<GameMode, Values>& mapping();
};

}  // namespace Zentrel
