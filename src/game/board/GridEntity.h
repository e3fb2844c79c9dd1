#pragma once

#include "game/board/Entity.h"

namespace Zentrel {

// A piece that occupies one cell of the board.
class GridEntity : public Entity {
public:
    void Init(Engine::Vec2 position) override;
};

}  // namespace Zentrel
