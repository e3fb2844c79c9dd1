#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/SpriteRenderer.h"

namespace Zentrel {

struct AudioSourceSettings;

// The base of every board piece, characters included.
class Entity : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;
    int side = 0;  // -1 left half, +1 right half
    const AudioSourceSettings* interactSFX = nullptr;

    // Called once per piece after the board is created, and by the editor after it moves a piece.
    // The side comes from where the piece stands, not from the argument.
    virtual void Init(Engine::Vec2 position);
    // Destroys the piece's object at once.
    virtual void DestroyObject();

    Engine::Vec2 Position2D() const;
    void SetSpritesVisible(bool visible);
};

}  // namespace Zentrel
