#pragma once

#include <cmath>
#include <cstddef>
#include <random>

namespace Halvek::Utils {

// Random numbers. Every call that needs randomness and is not handed a generator makes a new one,
// seeded from the system's entropy source, so no call shares or keeps state with another.
class RandomUtils {
public:
    RandomUtils() = delete;

    // A new generator seeded from std::random_device.
    static std::mt19937 NewGenerator();

    // 0 when maxValue < 2; otherwise a value drawn uniformly from minValue .. maxValue - 1, drawn
    // again until it differs from lastValue. Throws std::invalid_argument when the range holds no
    // value other than lastValue, since the draw would never end.
    static int NonRepeatRandom(int minValue, int maxValue, int lastValue);

    template <std::uniform_random_bit_generator G>
    static int NonRepeatRandom(int minValue, int maxValue, int lastValue, G& generator) {
        if (maxValue < 2) return 0;
        CheckNonRepeatRange(minValue, maxValue, lastValue);
        std::uniform_int_distribution<int> pick(minValue, maxValue - 1);
        int value = pick(generator);
        while (value == lastValue) value = pick(generator);
        return value;
    }

    // A uniform index in [0, n); n must be at least 1.
    template <std::uniform_random_bit_generator G>
    static std::size_t Index(std::size_t n, G& generator) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
    }

    // A uniform double in [0, 1).
    template <std::uniform_random_bit_generator G>
    static double Unit(G& generator) {
        double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
        // Some standard libraries can round up to exactly 1; keep the interval half-open.
        return r < 1.0 ? r : std::nextafter(1.0, 0.0);
    }

private:
    static void CheckNonRepeatRange(int minValue, int maxValue, int lastValue);
};

}  // namespace Halvek::Utils
