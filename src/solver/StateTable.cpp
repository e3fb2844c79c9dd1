/*
 * Maps state keys to numbers by hashing to a slot and stepping forward until the key or an unused
 * slot turns up. Entries are never removed, so an unused slot proves that a key is absent.
 */
#include "solver/StateTable.h"

namespace Zentrel::Solver {

StateTable::StateTable(std::size_t expectedSize) {
    // Doubling from 16 keeps the size a power of two, which the index masks rely on; an expected
    // size of 1024 gives 2048 slots.
    std::size_t capacity = 16;
    while (capacity < expectedSize * 2) capacity *= 2;
    slots.resize(capacity);
}

std::uint64_t StateTable::Hash(const StateKey& key) {
    // The finaliser of splitmix64 over both words: cheap and mixes every bit.
    std::uint64_t h = key.taken * 0x9E3779B97F4A7C15ull ^ key.cells;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h;
}

std::pair<std::uint32_t, bool> StateTable::Insert(const StateKey& key, std::uint32_t value) {
    // With 16 slots the ninth entry triggers growth. The free half also guarantees that the probe
    // loops end.
    if ((count + 1) * 2 > slots.size()) Grow();
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (!slot.used) {
            slot = {key, value, true};
            ++count;
            return {value, true};
        }
        if (slot.key == key) return {slot.value, false};
    }
}

// The pointer is good only until an Insert that grows the array.
const std::uint32_t* StateTable::Find(const StateKey& key) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (!slot.used) return nullptr;
        if (slot.key == key) return &slot.value;
    }
}

void StateTable::Grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.used) continue;
        // Stored keys are distinct, so the first unused slot will do without comparing keys.
        std::size_t i = Hash(slot.key) & mask;
        while (slots[i].used) i = (i + 1) & mask;
        slots[i] = slot;
    }
}

}  // namespace Zentrel::Solver
