#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Engine {

class Component;

// Owns the running routines and resumes them at their phase of the frame. A routine started on a
// component ends (is destroyed, never resumed again) once that component is destroyed.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    uint64_t Start(Routine routine, const Component* owner);
    void Stop(uint64_t id);
    void StopAll(const Component* owner);
    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const;

    // Called by the frame loop: after Update, and at the end of the frame.
    void Resume(Routine::Phase phase);
    // Drops every routine (tests, full resets).
    void Clear();

    // Used by the waits and by nested routines.
    struct Entry;
    Entry* Current() const { return current_; }
    // Runs a nested routine for a parent that awaits it; answers whether it is still running.
    bool ScheduleChild(Routine::Handle child, Routine::Handle parent);

private:
    void Step(Entry& e);
    void Finish(Entry& e);
    void Cleanup();

    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* current_ = nullptr;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

struct RoutineScheduler::Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    std::shared_ptr<Object*> owner;  // the component's life token, or none
    bool hasOwner = false;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    Entry* parent = nullptr;  // a routine waiting for this one to end
};

}  // namespace Engine
