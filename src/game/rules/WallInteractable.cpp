/*
 * Switches a lock between open and closed, keeping its cell registration, its sprites and its
 * transporters in step. WallInteractableTrigger calls UnlockWall and LockWall, while the list they
 * walk is kept by AddTransporter and RemoveTransporter.
 */
#include "game/rules/WallInteractable.h"

#include <algorithm>

#include "engine/render/SpriteTweens.h"
#include "game/board/GridSystem.h"
#include "game/rules/Transporter.h"

namespace Zentrel {

void WallInteractable::UnlockWall() {
    open_ = true;
    GridSystem::RemoveEntityFromItsCell(*this);
    for (auto& r : spriteRenderers)
        if (r) Engine::SpriteTweens::Fade(*r, 0.0f, 0.1f);
    // Walks a copy, so a transporter that adds or removes itself during the call cannot invalidate
    // the loop.
    auto transporters = connectedTransporters;
    for (auto& t : transporters)
        if (t) t->DisableTransporter();
}

void WallInteractable::LockWall() {
    open_ = false;
    GridSystem::SetCellData(Position2D(), *this);
    for (auto& r : spriteRenderers)
        if (r) Engine::SpriteTweens::Fade(*r, 1.0f, 0.0f);
    auto transporters = connectedTransporters;
    for (auto& t : transporters)
        if (t) t->EnableTransporter();
}

void WallInteractable::AddTransporter(Transporter& t) {
    // A transporter is listed once, however often it is added.
    for (auto& r : connectedTransporters)
        if (r.Get() == &t) return;
    connectedTransporters.emplace_back(&t);
}

void WallInteractable::RemoveTransporter(const Transporter& t) {
    std::erase_if(connectedTransporters,
                  [&t](const Engine::Ref<Transporter>& r) { return r.Raw() == &t; });
}

}  // namespace Zentrel
