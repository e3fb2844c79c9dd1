#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace Zentrel {

class GridEntity;

// One existing cell of the board and the piece that occupies it, if any (not owned).
struct CellData {
    int32_t x = 0;
    int32_t y = 0;
    Engine::Ref<GridEntity> entity;

    CellData(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    // Free when nobody holds it or its holder has been destroyed.
    bool IsFree() const { return entity.IsNull(); }
};

}  // namespace Zentrel
