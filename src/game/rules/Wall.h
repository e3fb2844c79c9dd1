#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "game/board/GridEntity.h"

namespace Zentrel {

// A piece that decides which slides may enter and leave its cell, through its openings.
class Wall : public GridEntity {
public:
    std::vector<Engine::Vec2> wallHoles;  // world axes
    std::vector<Engine::Vec2> initHoles;  // the piece's own axes, as designed

    void Awake() override;
    void Init(Engine::Vec2 position) override;
    bool CanEnter(Engine::Vec2 direction) const;
    bool CanExit(Engine::Vec2 direction) const;
};

class WallDefault : public Wall {};

}  // namespace Zentrel
