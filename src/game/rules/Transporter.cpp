/*
 * Reads a transporter's facing from its transform, so rotation changes it.
 */
#include "game/rules/Transporter.h"

#include "engine/core/GameObject.h"

namespace Zentrel {

Engine::Vec2 Transporter::Facing() const { return transform().right(); }

}  // namespace Zentrel
