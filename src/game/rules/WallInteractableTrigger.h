#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/rules/Interactable.h"

namespace Zentrel {

class WallInteractable;

// Opens every wall lock of its half.
class WallInteractableTrigger : public Interactable {
public:
    static constexpr int kWallTriggerAchievement = 4;

    std::vector<Engine::Ref<WallInteractable>> interactableWalls;

    void Init(Engine::Vec2 position) override;
    void Interact() override;
    void ResetInteractable() override;
};

}  // namespace Zentrel
