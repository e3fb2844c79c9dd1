#pragma once

#include "game/board/GameLevel.h"

namespace Zentrel::Bench {

// A busy level for the benchmarks and the picture tests: walls round both halves, four triangles, pickups, a lock and
// its trigger, portals and jumpers.
inline GameLevel BusyLevel() {
    GameLevel level;
    level.characterPositions = {{-6.5f, -2.5f}, {1.5f, -2.5f}};
    level.entityData =
        "W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,\n"
        "W0,A0,A0,D0,A0,A0,E0,W0,W0,A0,A0,D0,A0,A0,E0,W0,\n"
        "W0,A0,C0,A0,M0,A0,A0,W0,W0,A0,C0,A0,M0,A0,A0,W0,\n"
        "W0,O0,A0,P0,A0,L0,T0,W0,W0,O0,A0,P0,A0,L0,T0,W0,\n"
        "W0,A0,A0,A0,A0,O1,A0,W0,W0,A0,A0,A0,A0,O1,A0,W0,\n"
        "W0,A0,E1,A0,J2,W0,A0,W0,W0,A0,E1,A0,J2,W0,A0,W0,\n"
        "W0,A0,A0,A0,A0,A0,A0,W0,W0,A0,A0,A0,A0,A0,A0,W0,\n"
        "W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,W0,";
    level.moveCount = 5;
    return level;
}

}  // namespace Zentrel::Bench
