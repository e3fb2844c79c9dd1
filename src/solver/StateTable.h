#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/State.h"

namespace Zentrel::Solver {

// An open-addressing hash map from state keys to 32-bit values (node numbers of a search).
// Linear probing over a power-of-two array kept at most half full.
class StateTable {
public:
    explicit StateTable(std::size_t expectedSize = 1024);

    // Stores value under key unless the key is already there. Answers the value now stored
    // under the key and whether this call stored it.
    std::pair<std::uint32_t, bool> Insert(const StateKey& key, std::uint32_t value);
    // The value stored under key, or none.
    const std::uint32_t* Find(const StateKey& key) const;
    std::size_t Size() const { return count; }

private:
    struct Slot {
        StateKey key;
        std::uint32_t value = 0;
        bool used = false;
    };

    static std::uint64_t Hash(const StateKey& key);
    void Grow();

    std::vector<Slot> slots;
    std::size_t count = 0;
};

}  // namespace Zentrel::Solver
