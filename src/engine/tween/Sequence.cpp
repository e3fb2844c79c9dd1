/*
 * Plays tweens and callbacks from one list of entries with absolute times. The adding calls fill
 * the list and stretch duration while the sequence is still unstarted; playback then turns a loop
 * position into a timeline position and drives each nested tween to its local time. The list is
 * sorted lazily, and the passes that depend on order sort it first. Kills, releases and target
 * searches are passed down to the nested tweens, including nested sequences.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;  // the same tolerance as a tween's own ends
}

Sequence::Sequence() {
    ease = Ease::Linear;
}

Sequence& Sequence::Append(TweenPtr tween) {
    // Read before Place, which may lengthen duration. After appending tweens of 1 s and 0.5 s,
    // lastStart is 1 and duration 1.5, so a Join starts at 1. A refused tween leaves lastStart
    // alone.
    const double at = duration;
    if (Place(at, std::move(tween))) lastStart = at;
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    Place(lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float atTime, TweenPtr tween) {
    const double at = std::max(0.0f, atTime);
    if (Place(at, std::move(tween))) lastStart = at;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStart stays put, so a Join after an interval still lines up with the last tween and not
    // with the end of the gap.
    if (IsOpen("AppendInterval")) duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!IsOpen("PrependInterval")) return *this;
    const double shift = std::max(0.0f, seconds);
    // Every entry moves by the same amount, so their order, and with it sorted_, still holds.
    for (Entry& e : entries) e.time += shift;
    duration += shift;
    lastStart += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    PlaceCallback(duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    PlaceCallback(std::max(0.0f, atTime), std::move(callback));
    return *this;
}

bool Sequence::IsOpen(const char* operation) const {
    if (!started && active) return true;
    Log::Write(Log::Level::Warning,
               std::string("Sequence.") + operation + " ignored: the sequence has already started");
    return false;
}

bool Sequence::Place(double atTime, TweenPtr tween) {
    if (!IsOpen("Append/Join/Insert")) return false;
    if (!tween || tween.get() == this || !tween->active || tween->nested || tween->started) {
        Log::Write(Log::Level::Warning,
                   "Sequence: a tween that is missing, finished, started or nested elsewhere was "
                   "not added");
        return false;
    }
    if (tween->speedBased) {
        Log::Write(Log::Level::Warning,
                   "Sequence: speed-based timing does not work inside a sequence; the value is "
                   "used as a duration");
        tween->speedBased = false;
    }
    if (tween->loops < 0) tween->loops = 1;
    // The flag also makes a second attempt to add the same tween fail the check above.
    tween->nested = true;  // the manager drops it from its own list
    Entry e;
    e.time = atTime;
    // A delay of 0.5 with three loops of 1 s spans 3.5 s. The span is fixed here, so later changes
    // to the tween's timing would not reach the timeline.
    e.span = tween->delay + tween->duration * static_cast<double>(tween->loops);
    e.tween = std::move(tween);
    // An item that ends inside the existing timeline does not lengthen it: with a duration of 3, a
    // 1 s tween inserted at 1 leaves it at 3.
    duration = std::max(duration, e.time + e.span);
    AddEntry(std::move(e));
    return true;
}

void Sequence::PlaceCallback(double atTime, std::function<void()> callback) {
    if (!IsOpen("AppendCallback/InsertCallback")) return;
    Entry e;
    e.time = atTime;
    e.callback = std::move(callback);
    duration = std::max(duration, atTime);
    AddEntry(std::move(e));
}

void Sequence::AddEntry(Entry entry) {
    // Appended as they come and sorted once before the first use: a cascade adds a hundred items,
    // and each sorted insert moved the ones after it.
    if (!entries.empty() && entry.time < entries.back().time) sorted_ = false;
    entries.push_back(std::move(entry));
}

void Sequence::SortEntries() {
    if (sorted_) return;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    sorted_ = true;
}

void Sequence::ApplyLoop(std::int64_t loopIndex, double loopPosition, bool internalCallbacks) {
    SortEntries();
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 != 0;
    // On an odd Yoyo loop the timeline runs in reverse: with a duration of 2, loop position 0.5
    // means timeline time 1.5.
    const double at = backwards ? duration - loopPosition : loopPosition;
    // Index loops: a callback may kill or complete this sequence, never add to it.
    if (!backwards) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            // Entries are in time order, so all the later ones are still ahead too.
            if (e.time > at + kTimeEpsilon) break;
            if (e.tween) {
                e.tween->GoTo(at - e.time, internalCallbacks, false);
            } else if (!e.fired) {
                // Marked before the call, so that re-entering from the callback cannot fire it
                // again. It is marked even when callbacks are suppressed, which counts it as
                // passed for this loop.
                e.fired = true;
                if (internalCallbacks && e.callback) e.callback();
            }
            // A callback run by this entry may have ended the sequence; the remaining entries must
            // then stay untouched.
            if (!Running()) return;
        }
    } else {
        // Latest first, so that where two tweens change the same value, the earlier one has the
        // last word on the way back.
        for (std::size_t i = entries.size(); i-- > 0;) {
            Entry& e = entries[i];
            if (e.tween) {
                // A tween whose end has not been reached from behind keeps its end value. One at
                // time 1 with span 0.5 is left alone at 1.6, goes to local time 0.2 at 1.2, and is
                // held at 0 once the position falls below 1.
                if (at < e.time + e.span - kTimeEpsilon)
                    e.tween->GoTo(std::max(0.0, at - e.time), internalCallbacks, false);
            } else if (!e.fired && at <= e.time + kTimeEpsilon) {
                e.fired = true;
                if (internalCallbacks && e.callback) e.callback();
            }
            if (!Running()) return;
        }
    }
}

void Sequence::BeginLoop(std::int64_t) {
    if (loopType == LoopType::Yoyo) {
        // The items already stand where the new pass begins; only the callbacks re-arm.
        for (Entry& e : entries) e.fired = false;
    } else {
        // Restart and Incremental both put every item back at its start before the pass runs
        // forwards again.
        RewindItems();
    }
}

void Sequence::ShowStart() {
    RewindItems();
}

void Sequence::RewindItems() {
    SortEntries();
    // Latest first, so that an earlier item's start value is the one left standing.
    for (std::size_t i = entries.size(); i-- > 0;) {
        Entry& e = entries[i];
        e.fired = false;
        if (e.tween) e.tween->Rewind();
    }
}

void Sequence::Release() {
    for (Entry& e : entries) {
        if (e.tween && e.tween->active) {
            // Cleared before the nested Release, which lets a nested sequence pass the same on to
            // its own items. The entries stay in the list, so a loop over them further up the call
            // stack keeps valid references.
            e.tween->active = false;
            e.tween->Release();
        }
    }
}

bool Sequence::AnimatesNested(const void* searched) const {
    for (const Entry& e : entries) {
        if (!e.tween || !e.tween->Running()) continue;
        // Looks through nested sequences as well, and counts only tweens that are still running.
        if (e.tween->target == searched || e.tween->AnimatesNested(searched)) return true;
    }
    return false;
}

int Sequence::KillNested(const void* searched, bool complete) {
    // Timeline order matters when completing: later items take their end values after earlier
    // ones.
    SortEntries();
    int count = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Tween* t = entries[i].tween.get();
        if (!t || !t->Running()) continue;
        if (t->target == searched) {
            // A match counts as one, and its own nested tweens are not searched; only a tween with
            // another target is descended into.
            t->Kill(complete);
            ++count;
        } else {
            count += t->KillNested(searched, complete);
        }
    }
    return count;
}

}  // namespace Engine
