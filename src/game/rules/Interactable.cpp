/*
 * Hides a touched pickup and brings it back, for the subclasses that decide what the touch does.
 */
#include "game/rules/Interactable.h"

#include "engine/core/GameObject.h"
#include "game/board/GridSystem.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/TypeUtils.h"

namespace Zentrel {

namespace {
// Keeps what follows the last colon: Zentrel::Diamond becomes Diamond.
std::string ClassName(const Interactable& i) {
    std::string full = Halvek::Utils::TypeUtils::GetTypeHolder(typeid(i));
    auto colon = full.rfind(':');
    return colon == std::string::npos ? full : full.substr(colon + 1);
}
}  // namespace

void Interactable::VisualInteract() {
    Halvek::Utils::DebugUtils::Log(std::string(Position2D().x > 0 ? "Right" : "Left") + " " +
                                   ClassName(*this));
    // Without particles the pickup keeps its cell and sprites, and only interactedOnce stops a
    // second effect.
    if (!interactParticles) return;
    GridSystem::RemoveEntityFromItsCell(*this);
    SetSpritesVisible(false);
    interactParticles->Play();
}

void Interactable::ResetInteractable() {
    interactedOnce = false;
    SetSpritesVisible(true);
    if (interactParticles) interactParticles->Stop(true);
    GridSystem::SetCellData(Position2D(), *this);
}

}  // namespace Zentrel
