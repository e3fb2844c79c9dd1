#pragma once

#include <functional>
#include <ranges>
#include <utility>

#include "game/utils/OrderedSet.h"

namespace Halvek::Utils {

// Builds sets from sequences.
class HashSetUtils {
public:
    HashSetUtils() = delete;

    // A new set filled from source in its order, with the default equality of its elements.
    template <std::ranges::input_range R>
    static auto ToHashSet(const R& source) {
        return ToHashSet(source, std::equal_to<std::ranges::range_value_t<R>>{});
    }

    // A new set filled from source in its order, with comparer as the equality.
    template <std::ranges::input_range R, class Eq>
    static OrderedSet<std::ranges::range_value_t<R>, Eq> ToHashSet(const R& source, Eq comparer) {
        OrderedSet<std::ranges::range_value_t<R>, Eq> set(std::move(comparer));
        for (const auto& item : source) set.Add(item);
        return set;
    }
};

}  // namespace Halvek::Utils
