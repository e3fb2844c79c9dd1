/*
 * Keeps the board as an array of cells indexed [x][y] and converts between world points and cell
 * numbers. A cell pointer may be null, which means the cell does not exist, and lookups answer
 * null for it just as for a point off the board. Occupancy is held twice, in the cell and in the
 * map from piece to cell; the cell has the last word. CreateGridSystem must run before pieces
 * register, and CropGrids after them, since it removes free cells.
 */
#include "game/board/GridSystem.h"

#include <cmath>
#include <string>

#include "game/board/GridEntity.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/TextUtils.h"

using Engine::GridXY;
using Engine::Vec2;
using Halvek::Utils::DebugUtils;

namespace Zentrel {

void GridSystem::CreateGridSystem() {
    width_ = gridSize.x;
    height_ = gridSize.y;
    // For 16 x 8 this gives (-8, -4), the lower left corner of cell (0, 0), so the board spans -8
    // to 8 and -4 to 4.
    originPosition_ = {static_cast<float>(-(gridSize.x / 2)), static_cast<float>(-(gridSize.y / 2))};
    gridArray_.clear();
    cellOf_.clear();
    gridArray_.resize(static_cast<size_t>(width_));
    for (auto& column : gridArray_) column.resize(static_cast<size_t>(height_));
    // One counter walks the board row by row: with a width of 16, i = 17 is x = 1, y = 1.
    for (int i = 0; i < width_ * height_; ++i) {
        int x = i % width_, y = i / width_;
        gridArray_[x][y] = std::make_unique<CellData>(x, y);
    }
    DebugUtils::LogReady(">GridSystem.CreateCridSystem()</color>");
}

void GridSystem::ResetStaticVariables() {
    width_ = height_ = 0;
    originPosition_ = {0, 0};
    gridArray_.clear();
    cellOf_.clear();
    DebugUtils::LogReady(">GridSystem.ResetStaticVariables()</color>");
}

void GridSystem::CropGrids() {
    for (int i = 0; i < width_ * height_; ++i) {
        int x = i % width_, y = i / width_;
        auto& cell = gridArray_[x][y];
        if (!cell || !cell->IsFree()) continue;
        // Removes the free cells of the outer border and of columns 7 and 8, the two beside the
        // centre line of a board 16 wide. Occupied cells stay. The middle columns are fixed
        // numbers and do not follow gridSize.
        if (x == 0 || x == 7 || x == 8 || x == width_ - 1 || y == 0 || y == height_ - 1)
            cell.reset();
    }
    DebugUtils::LogReady(">GridSystem.CropGrids()</color>");
}

void GridSystem::AddNewCellData(Vec2 worldPosition) {
    GridXY c = GetXY(worldPosition);
    // The callers only ask for cells of the board; a point outside is ignored rather than written
    // past the array.
    if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return;
    // This destroys any cell that stood there, so CellData pointers taken earlier for this place
    // are no longer valid.
    gridArray_[c.x][c.y] = std::make_unique<CellData>(c.x, c.y);
}

bool GridSystem::IsUsable(int x, int y) {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && gridArray_[x][y] != nullptr;
}

GridXY GridSystem::GetXY(Vec2 p) {
    // Floor rather than a plain cast, which rounds towards zero: x = -8.5 gives -0.5, and a cast
    // would put that point in column 0 instead of -1. The point (0.2, -3.5) falls in cell (8, 0).
    return {static_cast<int32_t>(std::floor(p.x - originPosition_.x)),
            static_cast<int32_t>(std::floor(p.y - originPosition_.y))};
}

GridXY GridSystem::GetXY(const GridEntity& entity) {
    CellData* c = GetCellData(entity);
    return c ? GridXY{c->x, c->y} : GridXY{-1, -1};
}

Vec2 GridSystem::GetWorldPosition(int x, int y) {
    // The half moves from the cell's lower left corner to its centre: cell (8, 0) gives (0.5,
    // -3.5).
    return {originPosition_.x + static_cast<float>(x) + 0.5f,
            originPosition_.y + static_cast<float>(y) + 0.5f};
}

Vec2 GridSystem::GetWorldPosition(const CellData& cellData) {
    return GetWorldPosition(cellData.x, cellData.y);
}

Vec2 GridSystem::GetWorldPosition(Vec2 worldPosition) {
    GridXY c = GetXY(worldPosition);
    return GetWorldPosition(c.x, c.y);
}

CellData* GridSystem::GetCellData(int x, int y) {
    return IsUsable(x, y) ? gridArray_[x][y].get() : nullptr;
}

CellData* GridSystem::GetCellData(Vec2 worldPosition) { return GetCellData(GetXY(worldPosition)); }

CellData* GridSystem::GetCellData(const GridEntity& entity) {
    auto it = cellOf_.find(&entity);
    if (it == cellOf_.end()) return nullptr;
    CellData* cell = GetCellData(it->second);
    // The map entry outlives the registration, because leaving a cell clears just the cell. An old
    // entry is found out here, when the cell is gone, empty or held by another piece.
    return cell && cell->entity.Get() == &entity ? cell : nullptr;
}

GridEntity* GridSystem::GetEntity(const CellData* cellData) {
    return cellData ? cellData->entity.Get() : nullptr;
}

void GridSystem::SetCellData(int x, int y, GridEntity& entity) {
    if (!IsUsable(x, y)) return;
    CellData& cell = *gridArray_[x][y];
    if (!cell.IsFree()) return;  // the first occupant keeps the cell
    cell.entity = &entity;
    cellOf_[&entity] = {x, y};
}

void GridSystem::SetCellData(Vec2 worldPosition, GridEntity& entity) {
    // The old cell is given up before the new one is tested. If the new one is missing or taken,
    // the piece ends up in no cell and GetXY answers (-1, -1) for it.
    RemoveEntityFromItsCell(entity);
    SetCellData(GetXY(worldPosition), entity);
}

void GridSystem::RemoveEntityFromItsCell(const GridEntity& entity) {
    if (CellData* c = GetCellData(entity)) c->entity = nullptr;
}

void GridSystem::CreateDebugTexts() {
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            if (gridArray_[x][y]) {
                Vec2 c = GetWorldPosition(x, y);
                Halvek::Utils::TextUtils::CreateWorldText(
                    std::to_string(x) + ", " + std::to_string(y), nullptr, {c.x, c.y, 0}, 100,
                    Engine::Rgba::White(), 1000);
            }
}

}  // namespace Zentrel
