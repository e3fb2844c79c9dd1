/*
 * Moves a character from one portal to its partner's cell and starts a slide from there through
 * the movement manager. Init has to find the partner first, as Transport does nothing without one.
 */
#include "game/rules/Portal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/rules/BoardHost.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"

namespace Zentrel {

void Portal::Init(Engine::Vec2 /*position*/) {
    // The cell lies behind the facing: a portal at (2, 0.5) facing +x has its cell at (1.5, 0.5).
    const Engine::Vec2 c = Position2D() - Facing() * 0.5f;
    GridSystem::AddNewCellData(c);
    GridEntity::Init(c);
    // This portal's side picks the partner: -1 takes the first other portal with x below 0, 1 the
    // first at 0 or above.
    for (Portal* p : Engine::Runtime::scene().FindObjectsOfType<Portal>()) {
        if (p == this) continue;
        float x = p->Position2D().x;
        if ((side == -1 && x < 0) || (side == 1 && x >= 0)) {
            otherPortal = p;
            break;
        }
    }
}

void Portal::Transport(Character& character) {
    // Without a partner (the editor removes lone portals before play) the character stays put.
    if (!otherPortal) return;
    character.moving = true;
    Portal& other = *otherPortal;
    const Engine::Vec2 facing = other.Facing();
    const Engine::Vec3 p = other.transform().position();
    character.transform().SetPosition({p.x - 0.5f * facing.x, p.y - 0.5f * facing.y, p.z});
    character.ClearTrailer();
    if (Finder::movementManager) Finder::movementManager->Move(character, facing);
    if (BoardHost* host = BoardHost::current) {
        host->PlaySound(interactSFX, side);
        host->Achieve(kPortalTravelAchievement);
    }
}

}  // namespace Zentrel
