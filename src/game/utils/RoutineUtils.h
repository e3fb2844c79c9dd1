#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Halvek::Utils {

// A temporary runner: an object that exists only while it runs one routine, so the routine does
// not depend on the lifetime of any other scene object.
class RoutineUtils : public Engine::Component {
public:
    // Creates the runner, runs the routine on it (the first step inside this call) and destroys
    // the runner when the routine has finished.
    static void RunRoutine(Engine::Routine routine);

private:
    static Engine::Routine RunAndDestroy(Engine::Routine routine, Engine::Ref<RoutineUtils> self);
};

}  // namespace Halvek::Utils
