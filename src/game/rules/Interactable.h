#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/GridEntity.h"

namespace Zentrel {

// A pickup: it acts once when a sliding character's centre passes its cell, then vanishes from the
// board until undo or restart bring it back.
class Interactable : public GridEntity {
public:
    Engine::Ref<Engine::ParticleSystem> interactParticles;
    bool interactedOnce = false;

    virtual void Interact() = 0;
    virtual void ResetInteractable();

protected:
    void VisualInteract();
};

}  // namespace Zentrel
