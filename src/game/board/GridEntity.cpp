/*
 * Makes a piece register itself in the board cell under its position.
 */
#include "game/board/GridEntity.h"

#include "game/board/GridSystem.h"

namespace Zentrel {

void GridEntity::Init(Engine::Vec2 position) {
    Entity::Init(position);
    GridSystem::SetCellData(position, *this);
}

}  // namespace Zentrel
