#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast event. Subscribers are called in subscription order; a subscriber may unsubscribe
// itself or others while the event is being raised.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    size_t Subscribe(Handler h) {
        handlers_.push_back({++nextId_, std::move(h)});
        return nextId_;
    }
    void Unsubscribe(size_t id) {
        for (auto& e : handlers_)
            if (e.id == id) e.handler = nullptr;
    }
    void Invoke(Args... args) {
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            Handler h = handlers_[i].handler;
            if (h) h(args...);
        }
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : handlers_) n += e.handler ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        size_t id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    size_t nextId_ = 0;
};

}  // namespace Engine
