#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GridXY.h"
#include "engine/core/Vec2.h"
#include "game/board/CellData.h"

namespace Zentrel {

class GridEntity;

// The board: 16 x 8 cells of one world unit, centred on the origin once created, each holding at
// most one grid piece. One board per process; the scene driver resets and recreates it.
class GridSystem {
public:
    using GridArray = std::vector<std::vector<std::unique_ptr<CellData>>>;  // [x][y]

    static constexpr Engine::GridXY gridSize{16, 8};

    static void CreateGridSystem();
    static void ResetStaticVariables();
    static void CropGrids();
    static void AddNewCellData(Engine::Vec2 worldPosition);

    static int GetWidth() { return width_; }
    static int GetHeight() { return height_; }
    static GridArray& GetGridArray() { return gridArray_; }
    static Engine::Vec2 GetOriginPosition() { return originPosition_; }

    static Engine::GridXY GetXY(Engine::Vec2 worldPosition);
    // The cell the piece occupies; (-1, -1) when it occupies none.
    static Engine::GridXY GetXY(const GridEntity& entity);
    static Engine::Vec2 GetWorldPosition(int x, int y);
    static Engine::Vec2 GetWorldPosition(const CellData& cellData);
    static Engine::Vec2 GetWorldPosition(Engine::Vec2 worldPosition);

    static CellData* GetCellData(int x, int y);
    static CellData* GetCellData(Engine::GridXY coordinates) {
        return GetCellData(coordinates.x, coordinates.y);
    }
    static CellData* GetCellData(Engine::Vec2 worldPosition);
    static CellData* GetCellData(const GridEntity& entity);

    // The live occupant of a cell, or null (also for a missing cell).
    static GridEntity* GetEntity(const CellData* cellData);
    static GridEntity* GetEntity(int x, int y) { return GetEntity(GetCellData(x, y)); }
    static GridEntity* GetEntity(Engine::Vec2 worldPosition) {
        return GetEntity(GetCellData(worldPosition));
    }

    static void SetCellData(int x, int y, GridEntity& entity);
    static void SetCellData(Engine::GridXY coordinates, GridEntity& entity) {
        SetCellData(coordinates.x, coordinates.y, entity);
    }
    static void SetCellData(Engine::Vec2 worldPosition, GridEntity& entity);
    static void RemoveEntityFromItsCell(const GridEntity& entity);

    // A development aid: the number of every existing cell written on the board.
    static void CreateDebugTexts();

private:
    static bool IsUsable(int x, int y);

    static inline int width_ = 0;
    static inline int height_ = 0;
    static inline Engine::Vec2 originPosition_{};
    static inline GridArray gridArray_;
    // Where each piece was last registered. Every registration goes through SetCellData, so a
    // piece is in that cell or in none; the cell is checked before the answer is given.
    static inline std::unordered_map<const GridEntity*, Engine::GridXY> cellOf_;
};

}  // namespace Zentrel
