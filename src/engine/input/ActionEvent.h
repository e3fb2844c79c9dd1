#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CallbackContext;

// The subscribers of one notification of an action (started, performed or canceled). Handlers
// run in the order they were added. A handler may add or remove handlers, disable actions or even
// destroy the action while it runs: removed handlers are not called any more, added ones wait for
// the next notification.
class ActionEvent {
public:
    using Handler = std::function<void(const CallbackContext&)>;

    ActionEvent() = default;
    ActionEvent(const ActionEvent&) = delete;
    ActionEvent& operator=(const ActionEvent&) = delete;

    // Returns a handle for Remove; never 0.
    int Add(Handler handler);
    // Returns false when the handle is not (or no longer) subscribed.
    bool Remove(int handle);
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    // Calls every handler; answers false when a handler destroyed this event on the way.
    bool Invoke(const CallbackContext& context);

private:
    struct Entry {
        int handle;
        std::shared_ptr<Handler> handler;
    };

    std::vector<Entry> entries_;
    int nextHandle_ = 1;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Engine
