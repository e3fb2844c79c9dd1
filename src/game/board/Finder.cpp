/*
 * Searches the running scene once per Init and keeps what it finds in static lists of references,
 * which other code reads without searching again. Clear empties those lists and drops the turn
 * driver, so they stay empty until the next Init.
 */
#include "game/board/Finder.h"

#include "engine/core/Runtime.h"
#include "game/board/AnimatableGridPiece.h"
#include "game/board/Entity.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/utils/ArrayUtils.h"
#include "game/utils/DebugUtils.h"

using Halvek::Utils::ArrayUtils;

namespace Zentrel {

namespace {

template <class T>
std::vector<Engine::Ref<T>> Shuffled() {
    std::vector<T*> found = Engine::Runtime::scene().FindObjectsOfType<T>();
    std::vector<T*> shuffled = ArrayUtils::Shuffle(found);
    return std::vector<Engine::Ref<T>>(shuffled.begin(), shuffled.end());
}

}  // namespace

void Finder::Init() {
    allGridPieces = Shuffled<AnimatableGridPiece>();
    allEntities = Shuffled<Entity>();
    allCharacters = Shuffled<Character>();
    // The first three lists are replaced by assignment, but this one is appended to: without the
    // clear, a second Init would keep the old entries ahead of the new.
    allMoves.clear();
    for (Engine::GameObject* g : Engine::Runtime::scene().FindGameObjectsWithTag("Heart"))
        allMoves.emplace_back(g);
    movementManager = Engine::Runtime::scene().FindObjectOfType<MovementManager>();
    Halvek::Utils::DebugUtils::LogReady(">Finder.Init()</color>");
}

void Finder::Clear() {
    allGridPieces.clear();
    allEntities.clear();
    allCharacters.clear();
    allMoves.clear();
    movementManager = nullptr;
}

}  // namespace Zentrel
