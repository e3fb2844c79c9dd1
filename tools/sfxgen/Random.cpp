/*
 * Turns a seed into a repeatable stream of doubles by stepping one 64-bit state.
 */
#include "Random.h"

namespace Sfxgen {

Random::Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Xorshift maps zero to zero, so the stream would never move.
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
}

double Random::Uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;  // 53 bits
    return static_cast<double>(bits) / 4503599627370496.0 - 1.0;  // 2^52
}

}  // namespace Sfxgen
