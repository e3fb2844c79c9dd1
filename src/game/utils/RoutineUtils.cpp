/*
 * Gives a routine an object of its own to run on and destroys that object once the routine ends.
 */
#include "game/utils/RoutineUtils.h"

#include "engine/core/Runtime.h"

namespace Halvek::Utils {

void RoutineUtils::RunRoutine(Engine::Routine routine) {
    Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject("RoutineRunner");
    auto& runner = g.AddComponent<RoutineUtils>();
    runner.StartCoroutine(RunAndDestroy(std::move(routine), &runner));
}

Engine::Routine RoutineUtils::RunAndDestroy(Engine::Routine routine, Engine::Ref<RoutineUtils> self) {
    Engine::NestedRoutine nested{std::move(routine)};
    co_await nested;
    // The runner may already be gone by now, so the reference is tested first.
    if (self) Engine::Runtime::scene().Destroy(&self->gameObject());
}

}  // namespace Halvek::Utils
