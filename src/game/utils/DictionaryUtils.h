#pragma once

namespace Halvek::Utils {

// Lookups on key-value containers (std::map, std::unordered_map and the like).
class DictionaryUtils {
public:
    DictionaryUtils() = delete;

    // The first key, in the container's iteration order, whose value equals value; a
    // default-constructed key when none does.
    template <class Map, class V>
    static typename Map::key_type KeyByValue(const Map& dict, const V& value) {
        for (const auto& [key, mapped] : dict) {
            if (mapped == value) return key;
        }
        return typename Map::key_type{};
    }
};

}  // namespace Halvek::Utils
