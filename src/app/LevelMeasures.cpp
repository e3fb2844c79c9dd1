/*
 * Measures whether a level's pieces earn their place and whether its two halves look alike.
 * UnneededCells empties one piece at a time, solves the changed level again and compares its
 * shortest solutions with those in the caller's report; UnneededPieces turns the resulting cells
 * into words. AlikeHalves works on the model alone, comparing wall positions under the eight
 * symmetries of a square. The report passed in must belong to the same level, as nothing here
 * solves the unchanged one.
 */
#include "app/LevelMeasures.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <map>
#include <unordered_map>

#include "app/SolveCommand.h"
#include "solver/LevelFigures.h"
#include "solver/PieceText.h"
#include "solver/TurnRules.h"

namespace Zentrel::App {

namespace {

using Solver::Direction;
using Solver::LevelModel;
using Solver::PieceKind;
using Solver::State;
using Solver::TurnOutcome;
using Solver::TurnRules;

const char* KindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::WallDefault:
            return "wall";
        case PieceKind::WallCorner:
            return "corner";
        case PieceKind::WallPipe:
            return "pipe";
        case PieceKind::WallInteractable:
            return "lock";
        case PieceKind::WallInteractableTrigger:
            return "trigger";
        case PieceKind::ExtraMove:
            return "extra move";
        case PieceKind::Portal:
            return "portal pair";
        case PieceKind::Jumper:
            return "jumper";
        case PieceKind::Triangle:
            return "triangle";
        default:
            return "piece";
    }
}

// Kind and rotation are ignored from here on, so AlikeHalves treats a corner and a plain wall in
// matching places as the same. Triggers do not count as walls.
bool IsWall(PieceKind kind) {
    return kind == PieceKind::WallDefault || kind == PieceKind::WallCorner ||
           kind == PieceKind::WallPipe || kind == PieceKind::WallInteractable;
}

}  // namespace

std::vector<std::string> LevelMeasures::UnneededPieces(const GameLevel& level,
                                                       const Solver::SolveReport& report) {
    std::vector<std::string> unneeded;
    std::string error;
    const auto model = SolveCommand::Model(level, error);
    // An empty list can thus also mean that the level has no model, so callers have to rule that
    // out themselves.
    if (!model) return unneeded;
    for (int cell : UnneededCells(level, report)) {
        char name[80];
        std::snprintf(name, sizeof name, "%s at column %d, row %d", KindName(model->KindAt(cell)),
                      LevelModel::CellX(cell), LevelModel::CellY(cell));
        unneeded.push_back(name);
    }
    return unneeded;
}

std::vector<int> LevelMeasures::UnneededCells(const GameLevel& level,
                                              const Solver::SolveReport& report) {
    std::vector<int> unneeded;
    std::string error;
    const auto model = SolveCommand::Model(level, error);
    if (!model || !report.Solvable()) return unneeded;
    const std::vector<std::string> tokens = Solver::PieceText::Split(level.entityData);
    // Marks portals already taken away together with the first of their half, so that a pair is
    // tried and listed once.
    std::vector<bool> done(tokens.size(), false);
    for (size_t k = 0; k < tokens.size() && k < LevelModel::kCellCount; ++k) {
        const int x = static_cast<int>(k % LevelModel::kWidth);
        // Tokens run from the top row down, cells from the bottom up: token 17 is column 1 of the
        // second row, so y is 6 and the cell is 97.
        const int y = LevelModel::kHeight - 1 - static_cast<int>(k / LevelModel::kWidth);
        const PieceKind kind = model->KindAt(LevelModel::CellIndex(x, y));
        if (done[k] || kind == PieceKind::Empty || kind == PieceKind::Diamond) continue;
        std::vector<std::string> changed = tokens;
        changed[k] = "A0";
        if (kind == PieceKind::Portal) {
            // Searching after k is enough, because an earlier portal in the same half would have
            // marked this one done.
            for (size_t other = k + 1; other < tokens.size() && other < LevelModel::kCellCount;
                 ++other) {
                const int ox = static_cast<int>(other % LevelModel::kWidth);
                const int oy =
                    LevelModel::kHeight - 1 - static_cast<int>(other / LevelModel::kWidth);
                if (model->KindAt(LevelModel::CellIndex(ox, oy)) == PieceKind::Portal &&
                    (ox < LevelModel::kWidth / 2) == (x < LevelModel::kWidth / 2)) {
                    changed[other] = "A0";
                    done[other] = true;
                }
            }
        }
        // The copy keeps the move count, so the changed level is solved within the same budget.
        GameLevel without = level;
        without.entityData = Solver::PieceText::Join(changed);
        const auto changedModel = SolveCommand::Model(without, error);
        // A piece without which no model can be built counts as needed.
        if (!changedModel) continue;
        const Solver::SolveReport after = Solver::LevelSolver::Analyse(*changedModel);
        // The same shortest solutions: as many, as long, each level's own found solution
        // solving the other, and when there are several, the very same ones.
        if (!after.Solvable() || after.solution.size() != report.solution.size() ||
            after.shortestCount != report.shortestCount)
            continue;
        if (TurnRules::Play(*changedModel, report.solution).outcome != TurnOutcome::Solved ||
            TurnRules::Play(*model, after.solution).outcome != TurnOutcome::Solved)
            continue;
        const int length = static_cast<int>(report.solution.size());
        // With a single shortest solution on each side, the cross-check above already proves them
        // equal. With several, two levels can share some and differ in others, so the full lists
        // are compared.
        if (report.shortestCount > 1 &&
            Solver::LevelFigures::SolutionsOfLength(*model, length) !=
                Solver::LevelFigures::SolutionsOfLength(*changedModel, length))
            continue;
        unneeded.push_back(LevelModel::CellIndex(x, y));
    }
    return unneeded;
}

bool LevelMeasures::AlikeHalves(const LevelModel& model) {
    constexpr int n = LevelModel::kWidth / 2;
    static_assert(n == LevelModel::kHeight, "a half is square");
    auto wall = [&](int half, int x, int y) {
        return IsWall(model.KindAt(LevelModel::CellIndex(half * n + x, y)));
    };
    bool any = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) any = any || wall(0, x, y);
    // Two halves without walls would match at once, so they are not called alike.
    if (!any) return false;
    // The three bits of t choose a swap of the axes (4) and a flip of each (1 and 2), which gives
    // all eight turns and mirrorings. For t = 5, cell (0, 2) is swapped to (2, 0) and flipped to
    // (5, 0), a quarter turn.
    for (int t = 0; t < 8; ++t) {
        bool same = true;
        for (int y = 0; y < n && same; ++y) {
            for (int x = 0; x < n && same; ++x) {
                int tx = x, ty = y;
                if (t & 4) std::swap(tx, ty);
                if (t & 1) tx = n - 1 - tx;
                if (t & 2) ty = n - 1 - ty;
                // Each symmetry maps cells one to one, so going through half 0 also covers the
                // whole of half 1.
                same = wall(0, x, y) == wall(1, tx, ty);
            }
        }
        if (same) return true;
    }
    return false;
}

}  // namespace Zentrel::App
