#pragma once

#include "game/board/GridEntity.h"

namespace Zentrel {

class Character;

// A piece that takes over a character whose slide ends on its cell and sends it on.
class Transporter : public GridEntity {
public:
    virtual void Transport(Character& character) = 0;
    virtual void ResetTransporter() {}
    virtual void EnableTransporter() {}
    virtual void DisableTransporter() {}

    // The local +x axis.
    Engine::Vec2 Facing() const;
};

}  // namespace Zentrel
