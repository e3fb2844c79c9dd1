#include "app/SeedSequence.h"

namespace Zentrel::App {

std::uint64_t SeedSequence::Next() {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t SeedSequence::Below(std::uint64_t bound) {
    // Draws above the largest whole multiple of bound are thrown back, so that no value is
    // favoured.
    const std::uint64_t limit = -bound % bound;
    for (;;) {
        const std::uint64_t r = Next();
        if (r >= limit) return r % bound;
    }
}

int SeedSequence::Range(int low, int high) {
    return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
}

std::uint64_t SeedSequence::Mix(std::uint64_t a, std::uint64_t b) {
    SeedSequence s(a ^ (b * 0xd1b54a32d192ed03ULL));
    s.Next();
    return s.Next();
}

}  // namespace Zentrel::App
