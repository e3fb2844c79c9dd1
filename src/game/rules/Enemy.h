#pragma once

#include "engine/core/Transform.h"
#include "game/board/GridEntity.h"

namespace Zentrel {

// A piece that kills a character on contact.
class Enemy : public GridEntity {
public:
    // `collision` is the transform of the piece that touched the enemy.
    virtual void OnInteract(Engine::Transform& collision) = 0;
};

}  // namespace Zentrel
