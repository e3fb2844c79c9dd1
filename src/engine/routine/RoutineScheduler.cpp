/*
 * Keeps started coroutines in a list and runs each one step at a time until it ends, is stopped or
 * loses its owner. Step resumes a coroutine and passes an ended one to Finish, which destroys its
 * frame and then either steps the routine awaiting it or ends that one too. Finished entries stay
 * in the list until Cleanup runs with no step on the stack, so references held by outer calls stay
 * valid.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

// Takes the coroutine handle over from the routine; Finish or Clear destroys it later. An empty
// routine gives 0, which is no real id, since ids begin at 1.
uint64_t RoutineScheduler::Start(Routine routine, const Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = h;
    if (owner) {
        entry->owner = owner->LifeToken();
        entry->hasOwner = true;
    }
    // The entry lives on the heap, so this reference survives the list growing when the first step
    // starts more routines.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Step(e);  // the first step runs inside the call that starts it
    uint64_t id = e.id;
    Cleanup();
    return id;
}

// The child takes over its parent's life token, so losing the component ends both. The answer is
// false when the child already ended in its first step.
bool RoutineScheduler::ScheduleChild(Routine::Handle child, Routine::Handle parent) {
    Entry* parentEntry = nullptr;
    for (auto& e : entries_)
        if (e->handle == parent) parentEntry = e.get();
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = child;
    if (parentEntry) {
        entry->owner = parentEntry->owner;
        entry->hasOwner = parentEntry->hasOwner;
    }
    entry->parent = parentEntry;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Step(e);
    return !e.done;
}

void RoutineScheduler::Step(Entry& e) {
    if (e.done) return;
    if (e.hasOwner && (!e.owner || *e.owner == nullptr)) {
        Finish(e);
        return;
    }
    // Steps nest when a routine starts or awaits another, so the outer routine is put back as
    // current afterwards.
    Entry* previous = current_;
    current_ = &e;
    e.running = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    e.running = false;
    current_ = previous;
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Write(Log::Level::Error, std::string("A routine failed: ") + ex.what());
        } catch (...) {
            Log::Write(Log::Level::Error, "A routine failed.");
        }
        Finish(e);
        return;
    }
    // The step itself may have destroyed the owner, hence this second look.
    bool ownerGone = e.hasOwner && (!e.owner || *e.owner == nullptr);
    if (e.handle.done() || e.stopRequested || ownerGone) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.done) return;
    if (e.running) {  // destroyed once its step returns
        e.stopRequested = true;
        return;
    }
    // Set before the links are followed, so a call that comes back to this entry returns at once.
    e.done = true;
    // A nested routine ends with the routine that awaits it.
    for (auto& other : entries_)
        if (other->parent == &e) {
            // Unlinked first, or the child's end would reach back to this entry as its parent.
            other->parent = nullptr;
            Finish(*other);
        }
    Entry* parent = e.parent;
    // Must be read before destroy(), after which the handle can't be asked. A stopped routine
    // doesn't count as completed, so its parent ends as well.
    bool completed = e.handle.done() && !e.stopRequested;
    e.handle.destroy();
    e.handle = {};
    if (parent && !parent->done) {
        if (completed) {
            // A parent still inside its co_await (the child ended in its first step) simply
            // does not suspend; one that is waiting resumes now.
            parent->handle.promise().ready = nullptr;
            if (!parent->running) Step(*parent);
        } else {
            Finish(*parent);
        }
    }
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->done) {
            e->stopRequested = true;
            if (!e->running) Finish(*e);
        }
    Cleanup();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner) return;
    const Object* key = owner;
    for (auto& e : entries_)
        if (!e->done && e->hasOwner && e->owner && *e->owner == key) {
            e->stopRequested = true;
            if (!e->running) Finish(*e);
        }
    Cleanup();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->done;
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->done; }));
}

void RoutineScheduler::Resume(Routine::Phase phase) {
    const uint64_t frame = Time::frameCount();
    // Routines started during this pass wait for the next one.
    const size_t count = entries_.size();
    // Indexed, because a step may append entries and move the list's storage.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.running) continue;
        if (e.hasOwner && (!e.owner || *e.owner == nullptr)) {
            Finish(e);
            continue;
        }
        auto& p = e.handle.promise();
        if (p.phase != phase) continue;
        // A wait made in frame 10 is passed over while the frame is still 10 and can go on in 11,
        // unless sameFrame is set.
        if (!p.sameFrame && p.waitFrame >= frame) continue;
        if (p.ready && !p.ready()) continue;
        Step(e);
    }
    Cleanup();
}

void RoutineScheduler::Cleanup() {
    // Steps still on the stack hold references to entries, so removal waits for a call at depth
    // zero.
    if (depth_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](auto& e) { return e->done && !e->running; }),
                   entries_.end());
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
    entries_.clear();
    current_ = nullptr;
}

}  // namespace Engine
