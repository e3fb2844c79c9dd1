#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseFunctions.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/UpdateType.h"

namespace Engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// A timed change, stepped once per frame by the TweenManager, or by the Sequence that holds it.
//
// Timing, which the game's animations rely on:
// - A tween first moves at the tween update after it was created. That update fires OnStart (after
//   any delay), reads the start value and, for a speed-based tween, turns the speed into a
//   duration. It advances the tween by its full delta, and later updates carry every surplus over
//   exactly.
// - OnUpdate follows each applied step; OnComplete comes once, after the final value is applied and
//   after the last loop.
// - Kill() stops silently. Complete() or Kill(true) jumps to the end value and fires OnComplete.
//   Both do nothing on a tween that has already finished.
//
// Configure a tween (delay, loops, speed-based, ...) before its first update. The plain Tween
// animates nothing: it is the timer behind a delayed call.
class Tween {
public:
    static constexpr float kDefaultOvershoot = EaseFunctions::kDefaultOvershoot;

    Tween() = default;
    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The curve of the change; `overshoot` shapes the back curves.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Seconds to wait before starting; the start value is read when it is over.
    Tween& SetDelay(float seconds);
    // Number of loops, -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value read at start-up.
    Tween& SetRelative(bool relative = true);
    // The duration given is a speed in units per second; the duration follows at start-up.
    Tween& SetSpeedBased(bool speedBased = true);
    // True: the tween runs on real time, untouched by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    // Fixed: the tween is stepped by the fixed steps (0.02 s of game time each) instead of once
    // a frame; it first moves at the fixed step after it was created.
    Tween& SetUpdate(UpdateType type);
    // The object the tween animates, for TweenManager::IsTweening and Kill by target.
    Tween& SetTarget(const void* target);
    // The tween kills itself silently, without callbacks, once alive() answers false.
    Tween& SetLink(std::function<bool()> alive);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with `complete` it first jumps to the end as Complete() does.
    void Kill(bool complete = false);
    // Jumps to the end value and fires OnComplete (an endless tween ends its current loop).
    // `withCallbacks` matters for sequences only: it also fires the callbacks placed on the
    // timeline that were not passed yet; nested tweens always fire their own callbacks.
    void Complete(bool withCallbacks = false);
    void Play();
    void Pause();

    // Not killed and not finished (a nested tween stays active until its sequence ends).
    bool IsActive() const { return active; }
    // Active, not paused and not at its end.
    bool IsPlaying() const { return active && playing && !complete; }
    bool IsComplete() const { return complete; }
    // Length without the delay; before start-up a speed-based tween answers its speed.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const { return static_cast<float>(delay); }
    int Loops() const { return static_cast<int>(loops); }
    const void* Target() const { return target; }
    bool IsNested() const { return nested; }

protected:
    // Reads the start values and settles the duration; runs once, when the tween first starts.
    virtual void Startup() {}
    // Shows the tween at `loopPosition` seconds (0 to one loop's duration) into loop `loop`.
    virtual void ApplyLoop(std::int64_t loop, double loopPosition, bool internalCallbacks);
    // Loop `loop` is about to play after the previous one ended.
    virtual void BeginLoop(std::int64_t /*loop*/) {}
    // Puts the tween back at its start, without callbacks (a looping sequence replays it).
    virtual void ShowStart() { ApplyLoop(0, 0.0, false); }
    // The tween has ended for good; a sequence lets go of its items here.
    virtual void Release() {}
    // Whether every loop must be shown in turn when one step crosses several (sequences fire
    // their callbacks in each); a plain tween can jump straight to the last.
    virtual bool VisitsEveryLoop() const { return false; }
    // Searches nested tweens (sequences override these).
    virtual bool AnimatesNested(const void* /*target*/) const { return false; }
    virtual int KillNested(const void* /*target*/, bool /*complete*/) { return 0; }

    // Eased progress 0..1 of a loop position, played backwards on the odd loops of a yoyo.
    float EasedProgress(std::int64_t loop, double loopPosition) const;
    // Still moving: neither killed nor finished.
    bool Running() const { return active && !complete; }

    double duration = 0.0;  // one loop, in seconds (a speed until start-up when speed-based)
    double delay = 0.0;
    std::int64_t loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    bool relative = false;
    bool speedBased = false;

private:
    friend class TweenManager;
    friend class Sequence;

    void Advance(double deltaTime) { GoTo(time + deltaTime, true, false); }
    // Moves to `totalTime` seconds since the tween first moved, delay included.
    void GoTo(double totalTime, bool internalCallbacks, bool toEnd);
    void Render(double position, bool internalCallbacks, bool toEnd);
    void Rewind();
    void Finish();

    const void* target = nullptr;
    std::function<bool()> link;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    double time = 0.0;      // since the first move, delay included
    double position = 0.0;  // since the delay ended, over all loops
    std::int64_t loop = 0;
    bool ignoreTimeScale = false;
    UpdateType updateType = UpdateType::Normal;
    bool started = false;
    bool complete = false;
    bool active = true;
    bool playing = true;
    bool nested = false;
    bool completing = false;        // inside Complete(): a callback asking again changes nothing
    bool inUpdateCallback = false;  // OnUpdate does not re-enter itself through Complete()
};

}  // namespace Engine
