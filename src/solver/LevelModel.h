#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Direction.h"
#include "solver/PieceText.h"
#include "solver/RulesTiming.h"

namespace Zentrel::Solver {

// A world position, one unit per cell, with the board centred on the origin.
struct WorldPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The fields of one level file, as the app reads them; nothing here knows the file format.
struct LevelInput {
    std::array<WorldPoint, 2> characterPositions{};
    std::string entityData;
    int moveCount = 5;
    bool reversed = false;
    // The numbers that decide when pieces meet (RulesTiming::Load).
    RulesTiming timing;
};

// What takes over a character whose slide ends in a cell.
enum class TransporterKind : std::uint8_t { None, Portal, Jumper };

// The static board of one level after it has been built and cropped the way the game does it:
// which cells exist, what stands in each, and every answer of the stop rule precomputed.
// Cells are numbered y * 16 + x with (0, 0) at the bottom left. The characters are numbered
// 0 (left half) and 1 (right half), whatever order the level file lists them in.
class LevelModel {
public:
    static constexpr int kWidth = PieceText::kColumns;
    static constexpr int kHeight = PieceText::kRows;
    static constexpr int kCellCount = kWidth * kHeight;
    static constexpr int kMaxPickups = 64;
    static constexpr int kNoCell = -1;
    // Bits of a set of halves, used for "the wall locks of this half stand open".
    static constexpr std::uint8_t kLeftHalf = 1;
    static constexpr std::uint8_t kRightHalf = 2;

    static constexpr int CellIndex(int x, int y) { return y * kWidth + x; }
    static constexpr int CellX(int cell) { return cell % kWidth; }
    static constexpr int CellY(int cell) { return cell / kWidth; }
    // The world position of a cell's centre on the built board.
    static WorldPoint CellCentre(int x, int y);

    // Builds the model of a level; none (with a reason in error) when the text breaks the
    // grammar or the level breaks something the rules take for granted.
    static std::optional<LevelModel> Parse(const LevelInput& input, std::string* error = nullptr);

    int MoveCount() const { return moveCount; }
    bool Reversed() const { return reversed; }
    // The start cell of character 0 (left) or 1 (right).
    int CharacterCell(int character) const { return characterCells[character]; }

    // Whether the cell is part of the board after cropping.
    bool HasCell(int x, int y) const;
    bool HasCell(int cell) const { return exists[cell]; }
    PieceKind KindAt(int cell) const { return kinds[cell]; }
    // The rotation digit of the cell's piece, 0 to 3 (quarter turns counter-clockwise).
    int RotationAt(int cell) const { return rotations[cell]; }
    // The facing (local +x axis) of the cell's piece.
    Direction FacingAt(int cell) const;

    // Where a slide that starts in cell in the given direction ends, with the locks of the
    // halves in openHalves open.
    int StopCell(int cell, Direction direction, std::uint8_t openHalves) const {
        return stopCells[(cell * 4 + static_cast<int>(direction)) * 4 + openHalves];
    }
    // The transporter registered in the cell; a jumper against an open lock is not.
    TransporterKind TransporterAt(int cell, std::uint8_t openHalves) const;
    // The cell of the portal that a portal sends on to, or kNoCell for a portal without partner.
    int PortalPartner(int cell) const { return portalPartners[cell]; }

    // The pickup index of the cell's diamond, extra move or trigger, or -1.
    int PickupAt(int cell) const { return pickupAt[cell]; }
    int PickupCount() const { return static_cast<int>(pickups.size()); }
    PieceKind PickupKind(int pickup) const { return kinds[pickups[pickup]]; }
    int PickupCell(int pickup) const { return pickups[pickup]; }
    // The half whose locks a trigger opens (kLeftHalf or kRightHalf).
    std::uint8_t TriggerHalf(int pickup) const { return HalfOfColumn(CellX(pickups[pickup])); }
    std::uint64_t DiamondMask() const { return diamondMask; }
    std::uint64_t ExtraMoveMask() const { return extraMoveMask; }

    const RulesTiming& Timing() const { return timing; }

    int TriangleCount() const { return static_cast<int>(triangleHomes.size()); }
    // The cell a triangle starts in; it points along its rotation there.
    int TriangleHome(int triangle) const { return triangleHomes[triangle]; }
    // Where a triangle stands after the given number of turns: home on even turns, the cell
    // behind it on odd ones (kNoCell when that lies off the board).
    int TriangleCell(int triangle, int turns) const;
    // A cell that one of the triangles stands in or steps into on every turn.
    bool IsDanger(int cell) const { return danger[cell]; }
    bool IsTriangleHome(int cell) const;

    // The strict reading of triangles: a character dies as soon as its slide meets either cell
    // a triangle moves between, whatever the triangle's timing. A level whose shortest
    // solutions never need a triangle's timing is solved alike under both readings.
    LevelModel StrictTriangles() const;
    bool Strict() const { return strict; }
    // The level with the pieces of one half (kLeftHalf or kRightHalf) taken away, its character
    // left to slide on an empty floor: the other half as if it were played alone.
    std::optional<LevelModel> WithoutHalf(std::uint8_t half) const;
    static std::uint8_t HalfOf(int cell) { return HalfOfColumn(CellX(cell)); }

private:
    LevelModel() = default;

    static std::uint8_t HalfOfColumn(int x) { return x <= 7 ? kLeftHalf : kRightHalf; }
    bool Build(const LevelInput& input, std::string& error);
    bool ReadPieces(std::string_view text, std::string& error);
    bool PlaceCharacters(const LevelInput& input, std::string& error);
    void Crop();
    void LinkPieces();
    // The piece the stop rule sees in a cell: an open lock has left the board.
    PieceKind OccupantAt(int cell, std::uint8_t openHalves) const;
    int WalkToStop(int start, Direction direction, std::uint8_t openHalves) const;

    // What the level was built from, kept for its variants.
    LevelInput source;
    bool strict = false;
    int moveCount = 0;
    bool reversed = false;
    RulesTiming timing;
    std::array<int, 2> characterCells{};
    std::array<PieceKind, kCellCount> kinds{};
    std::array<std::uint8_t, kCellCount> rotations{};
    std::array<bool, kCellCount> exists{};
    // Direction bits of the openings of a wall, in world axes.
    std::array<std::uint8_t, kCellCount> wallOpenings{};
    // For a jumper, the half of the lock its back rests against (0 without one).
    std::array<std::uint8_t, kCellCount> jumperLockHalf{};
    std::array<std::int8_t, kCellCount> pickupAt{};
    std::array<std::int16_t, kCellCount> portalPartners{};
    std::array<bool, kCellCount> danger{};
    std::array<std::int8_t, kCellCount * 4 * 4> stopCells{};
    std::vector<int> pickups;
    std::vector<int> triangleHomes;
    std::vector<int> triangleAways;
    std::uint64_t diamondMask = 0;
    std::uint64_t extraMoveMask = 0;
};

}  // namespace Zentrel::Solver
