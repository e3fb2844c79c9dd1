#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Zentrel {

class AnimatableGridPiece;
class Entity;
class Character;
class MovementManager;

// The registry of the scene's tiles, pieces, characters, heart icons and turn driver, filled once
// per scene start. The sets iterate in insertion order, which is a fresh shuffle each time; their
// members are unique by construction, so plain vectors serve. Pieces made later are not added, and
// destroyed ones stay in as null references.
class Finder {
public:
    static inline std::vector<Engine::Ref<AnimatableGridPiece>> allGridPieces;
    static inline std::vector<Engine::Ref<Entity>> allEntities;
    static inline std::vector<Engine::Ref<Character>> allCharacters;
    static inline std::vector<Engine::Ref<Engine::GameObject>> allMoves;
    // The driver of turns, for the pieces that move a character on (portals, jumpers) or give a
    // move back, when the scene has one.
    static inline Engine::Ref<MovementManager> movementManager;

    static void Init();
    static void Clear();
};

}  // namespace Zentrel
