#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/board/GameLevel.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

// What a search of every input sequence through the game itself finds.
struct GameSearchReport {
    // The length of the shortest solution, 0 when no sequence within the budget solves it.
    int shortest = 0;
    // How many input sequences of that length solve the level.
    std::uint64_t shortestCount = 0;
    // A shortest solution, as play tokens ("up,left,..."), empty when none.
    std::string solution;
    // Distinct states of the game met on the way.
    std::size_t states = 0;

    bool Solvable() const { return shortestCount > 0; }
};

// Plays every input sequence within a level's budget in the headless game, breadth first, and
// counts the shortest solutions. States the game shows alike (the budget, the diamonds, every
// character and piece) are merged, so each is expanded once; the way back to a state after a
// turn is the game's own undo, checked against the state it must restore. This is the judge of
// the solver: it asks the game, not a model of it.
class GameSearch {
public:
    // frameSeconds: the headless frame; the rules do not depend on it, so a long one is fastest.
    // Throws std::runtime_error when the game cannot be brought back to a state it was in.
    static GameSearchReport Run(const GameContent& content, const GameLevel& level,
                                const std::filesystem::path& dataDir, float frameSeconds = 0.1f);
};

}  // namespace Zentrel::App
