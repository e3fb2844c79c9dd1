/*
 * Holds the timing shared by all tweens: settings, delay, loops and the finish. GoTo takes an
 * absolute time, handles links, delay and the one-time start, and passes the rest to Render, which
 * finds the loop and the position in it and calls the subclass's ApplyLoop. Callbacks run in the
 * middle of this and may end the tween, so the code checks Running() after them before going on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Frame times arrive as floats and add up in doubles; a microsecond-scale tolerance keeps a
// 0.2 s tween stepped by ten 0.02 s frames ending on the tenth, not the eleventh.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Tween::Tween(float duration) : duration(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease newEase, float newOvershoot) {
    ease = newEase;
    overshoot = newOvershoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Any negative count becomes -1 for endless, and 0 becomes a single loop.
    loops = count < 0 ? -1 : std::max(count, 1);
    loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    relative = on;
    return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
    speedBased = on;
    return *this;
}

Tween& Tween::SetUpdate(bool ignore) {
    ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    updateType = type;
    return *this;
}

Tween& Tween::SetTarget(const void* newTarget) {
    target = newTarget;
    return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
    link = std::move(alive);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool withComplete) {
    if (!active) return;
    if (withComplete) {
        // A tween of its own is deactivated and released by Finish during this call. A nested one
        // stays active after completing, so it goes on to the lines below.
        Complete(false);
        if (!active) return;
    }
    active = false;
    Release();
}

void Tween::Complete(bool withCallbacks) {
    // The completing flag stops a callback that calls Complete again from entering a second time.
    if (!active || complete || completing) return;
    completing = true;
    GoTo(time, withCallbacks, true);
    completing = false;
}

void Tween::Play() {
    if (active) playing = true;
}

void Tween::Pause() {
    if (active) playing = false;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(duration);
    // The delay isn't counted in either form of the duration.
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(duration * static_cast<double>(loops));
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(position);
    // At the end of three 2 second loops position is 6 and loop is 2, which gives 2 rather than 0.
    return static_cast<float>(position - static_cast<double>(loop) * duration);
}

void Tween::ApplyLoop(std::int64_t, double, bool) {}

// Odd Yoyo loops flip the time before easing, so the way back retraces the same curve: position
// 0.5 of 2 seconds gives 0.75 as input, not 0.25. A zero duration counts as fully played.
float Tween::EasedProgress(std::int64_t loopIndex, double loopPosition) const {
    double t = duration > 0.0 ? loopPosition / duration : 1.0;
    if (loopType == LoopType::Yoyo && loopIndex % 2 != 0) t = 1.0 - t;
    return EaseFunctions::Evaluate(ease, static_cast<float>(t), overshoot);
}

void Tween::GoTo(double totalTime, bool internalCallbacks, bool toEnd) {
    if (!active) return;
    if (complete && !toEnd) {
        // Resting at the end inside a sequence: nothing to do unless the sequence went back.
        if (totalTime >= delay + duration * static_cast<double>(loops) - kTimeEpsilon) return;
        complete = false;
    }
    // Asked before anything is applied, so a tween whose link answers false ends without writing a
    // value.
    if (link && !link()) {
        Kill();
        return;
    }
    time = totalTime;
    bool startedNow = false;
    if (!started) {
        // Returning before Startup means start values are read when the delay is over, not when
        // the tween is created. Completing skips the wait but still runs Startup, since the end
        // may depend on it.
        if (!toEnd && totalTime < delay - kTimeEpsilon) return;
        // Set before the calls below, so a callback that moves this tween can't start it twice.
        started = true;
        startedNow = true;
        Startup();
        if (onStart) {
            onStart();
            if (!Running()) return;
        }
    }
    double p = totalTime - delay;
    if (p < 0.0) {
        // Back inside the delay after a sequence went back over it: show the start once.
        if (!toEnd && !startedNow && position <= 0.0) return;
        p = 0.0;
    }
    Render(p, internalCallbacks, toEnd);
}

void Tween::Render(double p, bool internalCallbacks, bool toEnd) {
    const bool endless = loops < 0;
    std::int64_t targetLoop = 0;
    double loopPosition = 0.0;
    bool atEnd = false;
    // Durations near zero end at once, endless ones included, which also keeps the division below
    // away from zero. Completing an endless tween ends it at the end of its current loop.
    if (toEnd || duration <= kTimeEpsilon) {
        targetLoop = endless ? loop : loops - 1;
        loopPosition = duration;
        atEnd = true;
    } else if (!endless && p >= duration * static_cast<double>(loops) - kTimeEpsilon) {
        targetLoop = loops - 1;
        loopPosition = duration;
        atEnd = true;
    } else {
        // With 2 second loops, p = 5 is loop 2 at position 1. The tolerance lifts 3.999995 into
        // loop 2 as well, and the clamp turns its slightly negative position into 0.
        targetLoop = static_cast<std::int64_t>(std::floor((p + kTimeEpsilon) / duration));
        loopPosition = std::clamp(p - static_cast<double>(targetLoop) * duration, 0.0, duration);
    }

    // Going back jumps straight to the target loop, as do tweens that don't ask for every loop.
    // For the others the steps below play each passed loop to its end: from 0 to 2 that is the end
    // of 0, the end of 1, then the position in 2.
    if (targetLoop < loop || !VisitsEveryLoop()) loop = targetLoop;
    while (loop < targetLoop) {
        ApplyLoop(loop, duration, internalCallbacks);
        if (!Running()) return;
        ++loop;
        BeginLoop(loop);
        if (!Running()) return;
    }
    ApplyLoop(loop, loopPosition, internalCallbacks);
    if (!Running()) return;

    // The end is stored as an exact multiple of the duration, so surplus frame time doesn't show
    // in Elapsed.
    position = atEnd ? static_cast<double>(loop + 1) * duration : p;
    if (atEnd) time = delay + position;
    // The flag keeps onUpdate from calling itself when it moves this tween.
    if (onUpdate && !inUpdateCallback) {
        inUpdateCallback = true;
        onUpdate();
        inUpdateCallback = false;
        if (!Running()) return;
    }
    if (atEnd) Finish();
}

// Leaves started set, so the next run keeps the start values already read and doesn't call onStart
// again.
void Tween::Rewind() {
    if (!active || !started) return;
    complete = false;
    time = 0.0;
    position = 0.0;
    loop = 0;
    ShowStart();
}

void Tween::Finish() {
    complete = true;
    // A nested tween stays with its sequence, which may still replay it.
    if (!nested) {
        active = false;
        Release();
    }
    // Called last, when the tween already counts as complete and, unless nested, has been
    // released.
    if (onComplete) onComplete();
}

}  // namespace Engine
