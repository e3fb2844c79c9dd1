#pragma once

#include <cstdint>
#include <unordered_map>

#include "solver/Direction.h"
#include "solver/LevelModel.h"
#include "solver/TurnResult.h"

namespace Zentrel::Solver {

// The turns of one level, each played once: a turn depends only on the characters' cells, the
// pickups taken and the triangles' phase, so a walk over many input sequences looks turns up
// instead of playing them again. Step answers exactly what TurnRules::Step answers.
class TurnCache {
public:
    explicit TurnCache(const LevelModel& level) : level(level) {}

    TurnResult Step(const State& state, Direction input);

private:
    struct Key {
        std::uint64_t taken;
        std::uint32_t cells;
        std::uint8_t input;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.taken * 0x9E3779B97F4A7C15ull ^
                                              (static_cast<std::uint64_t>(k.cells) << 8) ^ k.input);
        }
    };
    const LevelModel& level;
    std::unordered_map<Key, TurnResult, Hash> cache;
};

}  // namespace Zentrel::Solver
