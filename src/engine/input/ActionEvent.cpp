/*
 * Keeps subscribers in a list and calls them in order, while letting a handler change that list or
 * destroy the event during the call. Invoke works from a snapshot of handles and looks each one up
 * again before calling it.
 */
#include "engine/input/ActionEvent.h"

#include <algorithm>

namespace Engine {

int ActionEvent::Add(Handler handler) {
    // Handles only count up, so a removed subscriber's handle is not given to a later one.
    int handle = nextHandle_++;
    entries_.push_back({handle, std::make_shared<Handler>(std::move(handler))});
    return handle;
}

bool ActionEvent::Remove(int handle) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.handle == handle; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

bool ActionEvent::Invoke(const CallbackContext& context) {
    std::weak_ptr<char> alive = alive_;
    std::vector<int> handles;
    handles.reserve(entries_.size());
    for (const Entry& entry : entries_) handles.push_back(entry.handle);

    for (int handle : handles) {
        // Searched afresh each time, because the previous handler may have erased entries or made
        // the vector reallocate.
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.handle == handle; });
        if (found == entries_.end()) continue;
        // Holding the handler keeps it alive even if it removes itself while it runs.
        std::shared_ptr<Handler> handler = found->handler;
        (*handler)(context);
        // The event is gone here, so no member may be touched any more.
        if (alive.expired()) return false;
    }
    return true;
}

}  // namespace Engine
