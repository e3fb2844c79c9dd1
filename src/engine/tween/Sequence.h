#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens and callbacks. Every item sits at an absolute time on the timeline, so the
// surplus of one frame is never lost between items and long cascades stay exact.
//
// - A tween added here is driven by the sequence only: it leaves the manager's list, and its
//   delay, duration and loops must be set before it is added (endless loops count as one; speed-
//   based timing is not available inside a sequence). It reads its start value when the sequence
//   first reaches it. Killing it directly is allowed; it then does nothing.
// - Items and callbacks can only be added before the sequence first moves.
// - The timeline plays linearly; an ease set on the sequence has no effect. Incremental loops of
//   a sequence replay it like Restart.
// - Complete(false) (and Kill(true)) skips the timeline callbacks not yet passed; Complete(true)
//   fires them. Either way every tween takes its end value and OnComplete fires.
class Sequence : public Tween {
public:
    Sequence();

    // Adds a tween at the end of the timeline.
    Sequence& Append(TweenPtr tween);
    // Adds a tween at the start time of the last tween appended, joined or inserted.
    Sequence& Join(TweenPtr tween);
    // Adds a tween at `atTime` seconds from the start of the timeline.
    Sequence& Insert(float atTime, TweenPtr tween);
    // Lengthens the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // Shifts everything on the timeline later by `seconds`.
    Sequence& PrependInterval(float seconds);
    // Calls `callback` at the end of the timeline as it is now.
    Sequence& AppendCallback(std::function<void()> callback);
    // Calls `callback` when the timeline reaches `atTime`.
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

protected:
    void ApplyLoop(std::int64_t loop, double loopPosition, bool internalCallbacks) override;
    void BeginLoop(std::int64_t loop) override;
    void ShowStart() override;
    void Release() override;
    bool VisitsEveryLoop() const override { return true; }
    bool AnimatesNested(const void* target) const override;
    int KillNested(const void* target, bool complete) override;

private:
    struct Entry {
        double time = 0.0;
        double span = 0.0;  // a tween's delay and all its loops
        TweenPtr tween;     // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    bool IsOpen(const char* operation) const;
    bool Place(double atTime, TweenPtr tween);
    void PlaceCallback(double atTime, std::function<void()> callback);
    void AddEntry(Entry entry);
    // Sorts the entries by time, equal times in the order they were added, once after additions.
    void SortEntries();
    void RewindItems();

    // By time once sorted_ (SortEntries); equal times keep the order they were added in.
    std::vector<Entry> entries;
    bool sorted_ = true;
    double lastStart = 0.0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace Engine
