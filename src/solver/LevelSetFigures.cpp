/*
 * Gathers figures level by level and judges the set as a whole. Add counts totals, records at once
 * the problems that one level or a clash with an earlier one reveals, and files figures from level
 * 21 on into blocks of ten. Problems prints the totals and adds what only the finished set can
 * show, such as too few traps or medians that fall. Levels must be added in ascending order, since
 * the run of waiting levels is tracked from one call to the next.
 */
#include "solver/LevelSetFigures.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace Zentrel::Solver {

namespace {

// Taken by value because sorting reorders it. An even count averages the middle two: 1, 2, 4, 5
// gives 3.
double Median(std::vector<int> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::string Range(int block) {
    return "levels " + std::to_string(block * 10 + 1) + " to " + std::to_string(block * 10 + 10);
}

}  // namespace

void LevelSetFigures::Add(int n, const LevelFigures::Figures& f, bool alike,
                          const std::string& recorded) {
    ++levels;
    if (f.count == 1) ++unique;
    if (alike) ++alikeHalves;
    if (f.trap) ++traps;
    if (!recorded.empty()) {
        // The first level keeps the entry, so a third level with the same solution is also
        // reported against the first.
        if (auto [it, fresh] = recordedSolutions.emplace(recorded, n); !fresh)
            problems.push_back("levels " + std::to_string(it->second) + " and " +
                               std::to_string(n) + " share their solution");
    }
    if (n >= kFirstInsight && f.counterIntuitive == 0 && !f.trap)
        problems.push_back("level " + std::to_string(n) +
                           " has neither a counter-intuitive move nor a trap");
    if (n < kFirstCounted) return;
    waitingRun = f.waiting ? waitingRun + 1 : 0;
    // Testing for equality reports a long run once, at its fourth level: a run from 21 is reported
    // at 24 as levels 21 to 24.
    if (waitingRun == kMostWaitingInARow + 1)
        problems.push_back("levels " + std::to_string(n - kMostWaitingInARow) + " to " +
                           std::to_string(n) + " are all built on waiting moves inserted");
    // Subtracting 1 keeps a round number in its own ten: 21 and 30 both give block 2, which Range
    // names levels 21 to 30.
    insight[(n - 1) / 10].push_back(f.counterIntuitive);
    if (f.heartCountingOnly) heartCounting[(n - 1) / 10].push_back(n);
    std::set<std::string> own;
    for (const std::string& word : f.solutions) {
        const std::string form = LevelFigures::Canonical(word);
        // Two solutions of one level can share a canonical form; without this the level would
        // clash with itself in forms.
        if (!own.insert(form).second) continue;
        if (auto [it, fresh] = forms.emplace(form, n); !fresh)
            problems.push_back("levels " + std::to_string(it->second) + " and " +
                               std::to_string(n) + " share a shortest solution (" + word +
                               ") up to turning and mirroring");
    }
}

std::vector<int> LevelSetFigures::Block(int block) const {
    auto it = insight.find(block);
    return it == insight.end() ? std::vector<int>{} : it->second;
}

std::vector<std::string> LevelSetFigures::Problems(std::ostream& out) const {
    // Works on a copy, so asking again does not repeat the set-wide problems.
    std::vector<std::string> all = problems;
    out << unique << " level(s) with a unique shortest solution, " << alikeHalves
        << " with alike halves, " << traps << " with a trap; median counter-intuitive moves per ten"
        << " levels from level " << kFirstCounted << " on:";
    for (const auto& [block, values] : insight) out << " " << Median(values);
    out << "; forced only by counting hearts:";
    for (const auto& [block, numbers] : heartCounting)
        for (int n : numbers) out << " " << n;
    out << "\n";
    if (unique < kLeastUnique)
        all.push_back("fewer than " + std::to_string(kLeastUnique) +
                      " levels have a unique shortest solution");
    if (alikeHalves > kMostAlikeHalves)
        all.push_back("more than " + std::to_string(kMostAlikeHalves) +
                      " levels have alike halves");
    if (traps < kLeastTraps)
        all.push_back("fewer than " + std::to_string(kLeastTraps) + " levels have a trap");
    // The first and last blocks below need at least one entry.
    if (insight.empty()) return all;
    const int first = insight.begin()->first;
    const int last = insight.rbegin()->first;
    for (int block = first + 1; block <= last; ++block) {
        // Equal medians pass here. A ten without levels counts as median 0.
        if (Median(Block(block)) < Median(Block(block - 1)))
            all.push_back(Range(block) + " have fewer counter-intuitive moves than the ten before");
    }
    for (int block = first; block < last; ++block) {
        // The last ten must beat each earlier one outright: medians 1, 2, 2 pass the loop above
        // but fail here.
        if (Median(Block(last)) <= Median(Block(block))) {
            all.push_back(Range(last) + " do not have the most counter-intuitive moves");
            break;
        }
    }
    for (const auto& [block, numbers] : heartCounting) {
        if (numbers.size() > 1)
            all.push_back(Range(block) + " have " + std::to_string(numbers.size()) +
                          " levels forced only by counting hearts");
    }
    return all;
}

}  // namespace Zentrel::Solver
