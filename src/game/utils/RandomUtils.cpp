/*
 * Draws integers that differ from the previous one. The overload without a generator seeds a fresh
 * one and passes it to the header's template, which runs the range check before its redraw loop.
 */
#include "game/utils/RandomUtils.h"

#include <cstdint>
#include <stdexcept>

namespace Halvek::Utils {

std::mt19937 RandomUtils::NewGenerator() {
    std::random_device device;
    return std::mt19937(device());
}

int RandomUtils::NonRepeatRandom(int minValue, int maxValue, int lastValue) {
    if (maxValue < 2) return 0;
    auto generator = NewGenerator();
    return NonRepeatRandom(minValue, maxValue, lastValue, generator);
}

void RandomUtils::CheckNonRepeatRange(int minValue, int maxValue, int lastValue) {
    // Widened to 64 bits because the difference of two ints can overflow int.
    const int64_t count = static_cast<int64_t>(maxValue) - minValue;
    if (count < 1 || (count == 1 && minValue == lastValue)) {
        throw std::invalid_argument("NonRepeatRandom: the range holds no value but the last one");
    }
}

}  // namespace Halvek::Utils
