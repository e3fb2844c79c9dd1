#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/utils/RandomUtils.h"

namespace Halvek::Utils {

// Helpers that answer new arrays and leave their input untouched.
class ArrayUtils {
public:
    ArrayUtils() = delete;

    // A shuffled copy, from a new generator. The pieces' registry relies on this to give every
    // scene start a different order.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        auto generator = RandomUtils::NewGenerator();
        return Shuffle(array, generator);
    }

    // A shuffled copy: for n from the length down to 2, swap the elements at n - 1 and at a
    // uniform index in [0, n).
    template <class T, std::uniform_random_bit_generator G>
    static std::vector<T> Shuffle(const std::vector<T>& array, G& generator) {
        std::vector<T> result = array;
        for (std::size_t n = result.size(); n >= 2; --n) {
            using std::swap;
            swap(result[n - 1], result[RandomUtils::Index(n, generator)]);
        }
        return result;
    }

    // A copy with the same elements in order; none stays none.
    template <class T>
    static std::vector<T> DeepCopy(const std::vector<T>& array) {
        return array;
    }

    template <class T>
    static std::optional<std::vector<T>> DeepCopy(const std::optional<std::vector<T>>& array) {
        return array;
    }

    // A new array with value appended.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, const T& value) {
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.end());
        result.push_back(value);
        return result;
    }

    // A new array with value at index and the later elements moved up; index may be 0 .. length,
    // anything else throws std::out_of_range.
    template <class T>
    static std::vector<T> Insert(const std::vector<T>& array, std::ptrdiff_t index,
                                 const T& value) {
        if (index < 0 || static_cast<std::size_t>(index) > array.size()) {
            throw std::out_of_range("ArrayUtils::Insert: index outside the array");
        }
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.begin() + index);
        result.push_back(value);
        result.insert(result.end(), array.begin() + index, array.end());
        return result;
    }

    // A new array without the element at index; index must be 0 .. length - 1, anything else
    // throws std::out_of_range.
    template <class T>
    static std::vector<T> Delete(const std::vector<T>& array, std::ptrdiff_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
            throw std::out_of_range("ArrayUtils::Delete: index outside the array");
        }
        std::vector<T> result;
        result.reserve(array.size() - 1);
        result.insert(result.end(), array.begin(), array.begin() + index);
        result.insert(result.end(), array.begin() + index + 1, array.end());
        return result;
    }
};

}  // namespace Halvek::Utils
