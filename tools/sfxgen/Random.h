#pragma once

#include <cstdint>

namespace Sfxgen {

// A small seeded generator (xorshift64*), so that a recipe renders to the same bytes on every
// machine; the standard distributions may differ from one library to the next.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // Uniform in [-1, 1).
    double Uniform();

private:
    std::uint64_t state_;
};

}  // namespace Sfxgen
