#pragma once

#include <array>
#include <cstdint>

namespace Zentrel::Solver {

// Everything that changes during one attempt at a level.
struct State {
    // The cell of character 0 (left) and character 1 (right); a portal may carry a character
    // into the other half, so either may stand anywhere.
    std::array<std::uint8_t, 2> cells{};
    std::array<bool, 2> alive{true, true};
    // Bit i: pickup i of the level (see LevelModel::PickupAt) has been taken in this attempt.
    std::uint64_t taken = 0;
    // The halves whose wall locks stand open (LevelModel::kLeftHalf, kRightHalf).
    std::uint8_t openHalves = 0;
    // The budget minus the turns taken plus the extra moves collected.
    int movesLeft = 0;
    // Accepted turns; every triangle of the board has stepped this many times.
    int turns = 0;
    bool solved = false;
    // No turn is accepted any more: a character died, or a turn never came to rest.
    bool lost = false;
};

// The part of a state that decides its future. The budget is left out: a search meets a key
// first with the most moves left. The open locks follow from the triggers taken, and every
// triangle's phase from the parity of the turns taken.
struct StateKey {
    std::uint64_t taken = 0;
    std::uint32_t cells = 0;

    bool operator==(const StateKey&) const = default;
};

inline StateKey KeyOf(const State& state) {
    return {state.taken, static_cast<std::uint32_t>(state.cells[0] | (state.cells[1] << 7) |
                                                    ((state.turns & 1) << 14))};
}

}  // namespace Zentrel::Solver
