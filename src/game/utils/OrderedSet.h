#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Halvek::Utils {

// A set that remembers insertion order: iterating it yields the members in the order they were
// first added. Membership is decided by Eq alone, with no hash, so any equality works here,
// including tolerant ones like the vector test that a hash could never agree with. Lookups are
// linear, which is fine for the few hundred pieces a scene holds.
template <class T, class Eq = std::equal_to<T>>
class OrderedSet {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    OrderedSet() = default;
    explicit OrderedSet(Eq eq) : equal(std::move(eq)) {}

    // Adds value unless an equal member is already in; answers whether it was added.
    bool Add(const T& value) {
        if (Contains(value)) return false;
        items.push_back(value);
        return true;
    }

    bool Add(T&& value) {
        if (Contains(value)) return false;
        items.push_back(std::move(value));
        return true;
    }

    bool Contains(const T& value) const { return Find(value) != items.end(); }

    // Removes the member equal to value, keeping the others in order; answers whether one was.
    bool Remove(const T& value) {
        auto it = Find(value);
        if (it == items.end()) return false;
        items.erase(it);
        return true;
    }

    void Clear() { items.clear(); }
    std::size_t Count() const { return items.size(); }
    bool Empty() const { return items.empty(); }

    // The members in insertion order.
    const std::vector<T>& Items() const { return items; }

    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

private:
    const_iterator Find(const T& value) const {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (equal(*it, value)) return it;
        }
        return items.end();
    }

    std::vector<T> items;
    Eq equal{};
};

}  // namespace Halvek::Utils
