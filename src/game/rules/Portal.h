#pragma once

#include "engine/core/Ref.h"
#include "game/rules/Transporter.h"

namespace Zentrel {

// Stands on one border of its cell; a character reaching it reappears in the partner's cell and
// slides on out through the partner's border.
class Portal : public Transporter {
public:
    static constexpr int kPortalTravelAchievement = 3;

    Engine::Ref<Portal> otherPortal;

    void Init(Engine::Vec2 position) override;
    void Transport(Character& character) override;
};

}  // namespace Zentrel
