#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "solver/LevelFigures.h"

namespace Zentrel::Solver {

// What a set of levels must hold as a whole, beyond each level on its own. Both the game's
// level check and the level tool add their levels here and ask for the problems.
class LevelSetFigures {
public:
    // Ordering and repeats count from here on; the levels before teach one idea each.
    static constexpr int kFirstCounted = 21;
    // From here on every level needs a counter-intuitive move or a trap.
    static constexpr int kFirstInsight = 31;
    static constexpr int kLeastTraps = 30;
    static constexpr int kLeastUnique = 80;
    static constexpr int kMostAlikeHalves = 10;
    // No more levels in a row are built on waiting moves inserted (LevelFigures::waiting).
    static constexpr int kMostWaitingInARow = 3;

    // A level of the set with its figures; recorded is its recorded solution, in any spelling
    // that two levels would share.
    void Add(int number, const LevelFigures::Figures& figures, bool alikeHalves,
             const std::string& recorded);
    // Writes the set's figures as one line and answers what the set breaks, in words.
    std::vector<std::string> Problems(std::ostream& out) const;

private:
    std::vector<int> Block(int block) const;

    int levels = 0;
    int unique = 0;
    int alikeHalves = 0;
    int traps = 0;
    int waitingRun = 0;
    std::vector<std::string> waitingRuns;
    std::map<int, std::vector<int>> insight;
    std::map<int, std::vector<int>> heartCounting;
    std::map<std::string, int> recordedSolutions;
    std::map<std::string, int> forms;
    std::vector<std::string> problems;
};

}  // namespace Zentrel::Solver
