/*
 * Links an entity to its scene object's position, sprites and removal.
 */
#include "game/board/Entity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Zentrel {

// Read from the transform, so place the object first: x = -0.5 gives -1, x = 0 gives 1.
void Entity::Init(Engine::Vec2 /*position*/) { side = transform().position().x < 0 ? -1 : 1; }

void Entity::DestroyObject() { Engine::Runtime::scene().Destroy(&gameObject()); }

Engine::Vec2 Entity::Position2D() const { return transform().position().XY(); }

void Entity::SetSpritesVisible(bool visible) {
    for (auto& r : spriteRenderers)
        if (r) r->SetEnabled(visible);
}

}  // namespace Zentrel
