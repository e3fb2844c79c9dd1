#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// Steps every running tween once per frame (or on every fixed step, for the tweens that ask for
// it), in the order they were created.
//
// A tween created during an update (say, in a callback) first moves at the next update. Callbacks
// may create, kill or complete any tween, the running one included, and may even Clear(): the
// list is only compacted once no update or search runs over it.
class TweenManager {
public:
    // The one manager of the process.
    static TweenManager& Get();

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances each frame-stepped tween by `deltaTime`, or by `unscaledDeltaTime` if it runs on
    // real time.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Advances each tween stepped by the fixed steps by one step of `fixedDeltaTime`.
    void FixedUpdate(float fixedDeltaTime);
    // Registers a new tween; the factories in Tweens call this.
    void Add(TweenPtr tween);
    // Whether a tween of `target` (or a tween nested in a sequence) is active; unless
    // `alsoIfPaused`, only playing ones count. A null target never matches.
    bool IsTweening(const void* target, bool alsoIfPaused = false);
    // Kills every tween of `target`, nested ones included; answers how many.
    int Kill(const void* target, bool complete = false);
    // Kills every tween; answers how many.
    int KillAll(bool complete = false);
    // Tweens in the manager's own list that are still active (nested ones are their sequence's).
    int ActiveCount() const;
    // Drops everything without callbacks: for tests and scene resets.
    void Clear();
    // Calls `callback` after `delay` seconds, by default of real time. Kill the answer to cancel.
    TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

private:
    void Compact();
    void Step(UpdateType type, float deltaTime, float unscaledDeltaTime);

    std::vector<TweenPtr> tweens;  // creation order
    int iterating = 0;             // updates and searches in progress over `tweens`
};

}  // namespace Engine
