#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/utils/ArrayUtils.h"
#include "game/utils/RandomUtils.h"

namespace Halvek::Utils {

// Helpers that work on a list in place or draw from it.
class ListUtils {
public:
    ListUtils() = delete;

    // Shuffles list in place (the same swaps as ArrayUtils::Shuffle) and answers a copy of it.
    template <class T>
    static std::vector<T> Shuffle(std::vector<T>& list) {
        auto generator = RandomUtils::NewGenerator();
        return Shuffle(list, generator);
    }

    template <class T, std::uniform_random_bit_generator G>
    static std::vector<T> Shuffle(std::vector<T>& list, G& generator) {
        list = ArrayUtils::Shuffle(list, generator);
        return list;
    }

    // Up to count items drawn without replacement. Each draw sums the remaining weights in double
    // precision, takes r uniform in [0, 1) and picks the first item whose running total reaches
    // sum * r; that item and its weight then leave the pool. The inputs are untouched. Throws
    // std::invalid_argument when the two lists differ in length.
    template <class T, class W>
    static std::vector<T> GetWeightedRandomItems(const std::vector<T>& list,
                                                 const std::vector<W>& weights, int count) {
        auto generator = RandomUtils::NewGenerator();
        return GetWeightedRandomItems(list, weights, count, generator);
    }

    template <class T, class W, std::uniform_random_bit_generator G>
    static std::vector<T> GetWeightedRandomItems(const std::vector<T>& list,
                                                 const std::vector<W>& weights, int count,
                                                 G& generator) {
        if (list.size() != weights.size()) {
            throw std::invalid_argument("GetWeightedRandomItems: one weight per item is needed");
        }
        std::vector<std::size_t> pool(list.size());
        std::vector<double> poolWeights(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            pool[i] = i;
            poolWeights[i] = static_cast<double>(weights[i]);
        }

        std::vector<T> picked;
        while (static_cast<int>(picked.size()) < count && !pool.empty()) {
            double sum = 0.0;
            for (double w : poolWeights) sum += w;
            const double target = sum * RandomUtils::Unit(generator);

            // The running total is summed in the same order as sum, so the last item always
            // reaches the target; the fallback only guards against weights that are not numbers.
            std::size_t choice = pool.size() - 1;
            double running = 0.0;
            for (std::size_t i = 0; i < pool.size(); ++i) {
                running += poolWeights[i];
                if (running >= target) {
                    choice = i;
                    break;
                }
            }
            picked.push_back(list[pool[choice]]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(choice));
            poolWeights.erase(poolWeights.begin() + static_cast<std::ptrdiff_t>(choice));
        }
        return picked;
    }
};

}  // namespace Halvek::Utils
