/*
 * Owns the list of top-level tweens and steps, searches, kills and drops them. Stepping and
 * killing can run callbacks that call back into the manager, so those loops raise `iterating`
 * while they walk the list by index. Dead and nested tweens stay in place until the counter is
 * back at zero, when Compact() erases them.
 */
#include "engine/tween/TweenManager.h"

#include <utility>

namespace Engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Step(UpdateType::Normal, deltaTime, unscaledDeltaTime);
}

void TweenManager::FixedUpdate(float fixedDeltaTime) {
    // Both deltas are the same, so ignoring the time scale makes no difference to a fixed-step
    // tween.
    Step(UpdateType::Fixed, fixedDeltaTime, fixedDeltaTime);
}

void TweenManager::Step(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    ++iterating;
    // Tweens added during this loop sit past `count` and wait for the next update. Entries are
    // never erased while iterating, so each tween outlives its own step.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index on each pass because a callback may Add() and reallocate the vector;
        // the Tween itself does not move.
        Tween* t = tweens[i].get();
        if (!t->active || t->nested || !t->playing || t->updateType != type) continue;
        t->Advance(t->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    --iterating;
    Compact();
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) tweens.push_back(std::move(tween));
}

bool TweenManager::IsTweening(const void* target, bool alsoIfPaused) {
    if (!target) return false;
    for (const TweenPtr& t : tweens) {
        if (!t->active || t->nested || t->complete) continue;
        if (!alsoIfPaused && !t->playing) continue;
        if (t->target == target || t->AnimatesNested(target)) return true;
    }
    return false;
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    ++iterating;
    int count = 0;
    // Tweens that completion callbacks create meanwhile are left alone.
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = tweens[i].get();
        if (!t->active || t->nested) continue;
        if (t->target == target) {
            t->Kill(complete);
            ++count;
        } else {
            // Reached only when the tween itself does not match; a matching sequence counts as
            // one, whatever it holds.
            count += t->KillNested(target, complete);
        }
    }
    --iterating;
    Compact();
    return count;
}

int TweenManager::KillAll(bool complete) {
    ++iterating;
    int count = 0;
    // Fixed up front, so a completion callback that creates another tween cannot keep this loop
    // going.
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = tweens[i].get();
        if (!t->active || t->nested) continue;
        t->Kill(complete);
        ++count;
    }
    --iterating;
    Compact();
    return count;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const TweenPtr& t : tweens)
        if (t->active && !t->nested) ++count;
    return count;
}

void TweenManager::Clear() {
    // Mark first: whoever still holds a tween sees it dead, and a loop in progress skips it.
    for (const TweenPtr& t : tweens) {
        if (t->active && !t->nested) {
            t->active = false;
            t->Release();
        }
    }
    Compact();
}

TweenPtr TweenManager::DelayedCall(float delay, std::function<void()> callback,
                                   bool ignoreTimeScale) {
    auto call = std::make_shared<Tween>(delay);
    // The wait is the tween's duration, not its delay, so OnComplete fires when it runs out.
    call->SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    Add(call);
    return call;
}

void TweenManager::Compact() {
    // A Kill() from a callback inside Step() takes the counter from 1 to 2 and back to 1, so its
    // Compact() returns here; Step() erases at 0.
    if (iterating > 0) return;
    std::erase_if(tweens, [](const TweenPtr& t) { return !t->active || t->nested; });
}

}  // namespace Engine
