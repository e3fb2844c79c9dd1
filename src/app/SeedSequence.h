#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Zentrel::App {

// A random sequence of our own (SplitMix64), with our own ranges and shuffle: the standard
// library's distributions differ between implementations, and a seed must name the same level
// on every machine and in every build.
class SeedSequence {
public:
    explicit SeedSequence(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next();
    // A whole number in [0, bound), every value alike likely; bound must be above 0.
    std::uint64_t Below(std::uint64_t bound);
    // A whole number in [low, high], both included.
    int Range(int low, int high);

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        // Fisher-Yates, from the back.
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(Below(i))]);
    }

    // One number made of several, so that nearby seeds and attempts start far apart.
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

private:
    std::uint64_t state;
};

}  // namespace Zentrel::App
