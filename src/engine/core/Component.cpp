/*
 * Switches a component on and off and passes its coroutines to the shared RoutineScheduler with
 * the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on || IsDestroyed()) return;
    enabled_ = on;
    // Here only the flag changes; WakeComponent reads it once the object is built and active.
    if (!gameObject_ || gameObject_->building_ || !gameObject_->activeInHierarchy()) return;
    if (on) {
        gameObject_->WakeComponent(*this);
    } else if (enableNotified_) {
        // Cleared before the callback, so disabling or destroying the component from inside
        // OnDisable does not run it twice.
        enableNotified_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return !IsDestroyed() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

uint64_t Component::StartCoroutine(Routine routine) {
    return RoutineScheduler::Get().Start(std::move(routine), this);
}

void Component::StopCoroutine(uint64_t id) { RoutineScheduler::Get().Stop(id); }

void Component::StopAllCoroutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace Engine
