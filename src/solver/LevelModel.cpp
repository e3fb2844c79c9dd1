#include "solver/LevelModel.h"

#include <cmath>

namespace Zentrel::Solver {

namespace {

constexpr std::uint8_t Bit(Direction direction) {
    return static_cast<std::uint8_t>(1u << static_cast<int>(direction));
}

Direction Turned(Direction direction, int quarterTurns) {
    for (int i = 0; i < quarterTurns; ++i) direction = TurnLeft(direction);
    return direction;
}

bool IsWall(PieceKind kind) {
    return kind == PieceKind::WallDefault || kind == PieceKind::WallCorner ||
           kind == PieceKind::WallPipe || kind == PieceKind::WallInteractable;
}

// The openings of each wall template in the piece's own axes.
std::uint8_t TemplateOpenings(PieceKind kind) {
    switch (kind) {
        case PieceKind::WallCorner:
            return Bit(Direction::Left) | Bit(Direction::Down);
        case PieceKind::WallPipe:
            return Bit(Direction::Left) | Bit(Direction::Right);
        default:
            return 0;
    }
}

// Rounds each coordinate to the nearest half unit, exact halves of a half going to the even
// neighbour, the way positions are snapped before they are compared with cell centres.
float SnapToHalf(float value) {
    return std::nearbyint(value * 2.0f) / 2.0f;
}

}  // namespace

WorldPoint LevelModel::CellCentre(int x, int y) {
    return {static_cast<float>(x) - 7.5f, static_cast<float>(y) - 3.5f};
}

std::optional<LevelModel> LevelModel::Parse(const LevelInput& input, std::string* error) {
    LevelModel level;
    std::string reason;
    if (!level.Build(input, reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    if (error) error->clear();
    return level;
}

bool LevelModel::HasCell(int x, int y) const {
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight && exists[CellIndex(x, y)];
}

Direction LevelModel::FacingAt(int cell) const {
    return Turned(Direction::Right, rotations[cell]);
}

TransporterKind LevelModel::TransporterAt(int cell, std::uint8_t openHalves) const {
    switch (kinds[cell]) {
        case PieceKind::Portal:
            return TransporterKind::Portal;
        case PieceKind::Jumper:
            // A jumper against an open lock has left the board until the lock closes.
            return (jumperLockHalf[cell] & openHalves) ? TransporterKind::None
                                                       : TransporterKind::Jumper;
        default:
            return TransporterKind::None;
    }
}

int LevelModel::TriangleCell(int triangle, int turns) const {
    return turns % 2 == 0 ? triangleHomes[triangle] : triangleAways[triangle];
}

bool LevelModel::IsTriangleHome(int cell) const {
    for (int home : triangleHomes) {
        if (home == cell) return true;
    }
    return false;
}

LevelModel LevelModel::StrictTriangles() const {
    LevelModel copy = *this;
    copy.strict = true;
    return copy;
}

std::optional<LevelModel> LevelModel::WithoutHalf(std::uint8_t half) const {
    LevelInput input = source;
    // The text lists the top row first; a token's column is its place in the row.
    std::vector<std::string> tokens = PieceText::Split(source.entityData);
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (HalfOfColumn(static_cast<int>(k % kWidth)) == half) tokens[k] = "A0";
    input.entityData = PieceText::Join(tokens);
    auto model = Parse(input);
    if (model) model->strict = strict;
    return model;
}

bool LevelModel::Build(const LevelInput& input, std::string& error) {
    source = input;
    moveCount = input.moveCount;
    reversed = input.reversed;
    timing = input.timing;
    pickupAt.fill(-1);
    portalPartners.fill(static_cast<std::int16_t>(kNoCell));
    if (!ReadPieces(input.entityData, error)) return false;
    Crop();
    if (!PlaceCharacters(input, error)) return false;
    LinkPieces();
    if (pickups.size() > static_cast<std::size_t>(kMaxPickups)) {
        error = "more than 64 pickups";
        return false;
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!exists[cell]) continue;
        for (Direction direction : kAllDirections) {
            for (std::uint8_t open = 0; open < 4; ++open) {
                stopCells[(cell * 4 + static_cast<int>(direction)) * 4 + open] =
                    static_cast<std::int8_t>(WalkToStop(cell, direction, open));
            }
        }
    }
    return true;
}

bool LevelModel::ReadPieces(std::string_view text, std::string& error) {
    // A model of another board than the file's would answer for another level: refuse instead.
    const PieceText::Reading reading = PieceText::Read(text, PieceTextPolicy::Strict);
    if (!reading.Read()) {
        error = reading.error;
        return false;
    }
    for (const PieceText::Piece& piece : reading.pieces) {
        const int cell = CellIndex(piece.Column(), piece.Row());
        kinds[cell] = piece.kind;
        rotations[cell] = static_cast<std::uint8_t>(piece.QuarterTurns());
    }
    return true;
}

void LevelModel::Crop() {
    // Every piece takes its own cell, so the outer ring and the two middle columns keep exactly
    // the cells that hold a piece.
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int x = CellX(cell);
        const int y = CellY(cell);
        const bool rim =
            x == 0 || x == 7 || x == 8 || x == kWidth - 1 || y == 0 || y == kHeight - 1;
        exists[cell] = !rim || kinds[cell] != PieceKind::Empty;
    }
}

bool LevelModel::PlaceCharacters(const LevelInput& input, std::string& error) {
    int left = kNoCell;
    int right = kNoCell;
    for (const WorldPoint& position : input.characterPositions) {
        const float x = SnapToHalf(position.x);
        const float y = SnapToHalf(position.y);
        const float column = x + 7.5f;
        const float row = y + 3.5f;
        if (!std::isfinite(x) || !std::isfinite(y) || column != std::floor(column) ||
            row != std::floor(row) || column < 0 || column >= kWidth || row < 0 || row >= kHeight) {
            error = "a character does not stand on a cell centre of the board";
            return false;
        }
        const int cell = CellIndex(static_cast<int>(column), static_cast<int>(row));
        if (!exists[cell]) {
            error = "a character stands on a cell that cropping removes";
            return false;
        }
        int& slot = x < 0 ? left : right;
        if (slot != kNoCell) {
            error = "both characters stand in the same half";
            return false;
        }
        slot = cell;
    }
    characterCells = {left, right};
    return true;
}

void LevelModel::LinkPieces() {
    std::vector<int> portals;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const PieceKind kind = kinds[cell];
        const int x = CellX(cell);
        const int y = CellY(cell);
        if (IsWall(kind)) {
            for (Direction direction : kAllDirections) {
                if (TemplateOpenings(kind) & Bit(direction)) {
                    wallOpenings[cell] |= Bit(Turned(direction, rotations[cell]));
                }
            }
        }
        if (kind == PieceKind::Diamond || kind == PieceKind::ExtraMove ||
            kind == PieceKind::WallInteractableTrigger) {
            const std::uint64_t bit = std::uint64_t{1} << (pickups.size() % 64);
            if (kind == PieceKind::Diamond) diamondMask |= bit;
            if (kind == PieceKind::ExtraMove) extraMoveMask |= bit;
            pickupAt[cell] = static_cast<std::int8_t>(pickups.size());
            pickups.push_back(cell);
        }
        if (kind == PieceKind::Jumper) {
            // The jumper rests against the cell behind its facing; a lock there carries it.
            const Direction facing = FacingAt(cell);
            const int backX = x - DeltaX(facing);
            const int backY = y - DeltaY(facing);
            if (backX >= 0 && backX < kWidth && backY >= 0 && backY < kHeight &&
                kinds[CellIndex(backX, backY)] == PieceKind::WallInteractable) {
                jumperLockHalf[cell] = HalfOfColumn(backX);
            }
        }
        if (kind == PieceKind::Triangle) {
            // A triangle points along its local +y and steps backward along it.
            const Direction up = Turned(Direction::Up, rotations[cell]);
            const int awayX = x - DeltaX(up);
            const int awayY = y - DeltaY(up);
            const bool onBoard = awayX >= 0 && awayX < kWidth && awayY >= 0 && awayY < kHeight;
            const int away = onBoard ? CellIndex(awayX, awayY) : kNoCell;
            triangleHomes.push_back(cell);
            triangleAways.push_back(away);
            danger[cell] = true;
            if (away != kNoCell) danger[away] = true;
        }
    }
    // Portals pair in the order the level text lists them, which is the order the game creates
    // and finds them: top row first, each row from the left.
    for (int row = kHeight - 1; row >= 0; --row) {
        for (int x = 0; x < kWidth; ++x) {
            if (kinds[CellIndex(x, row)] == PieceKind::Portal) portals.push_back(CellIndex(x, row));
        }
    }
    // A portal stands on the border its facing points at, and that border's world x decides its
    // half: a portal of column 7 facing right stands at x = 0 and belongs to the right half.
    auto portalHalf = [this](int cell) {
        const int twiceWorldX = 2 * CellX(cell) - 15 + DeltaX(FacingAt(cell));
        return twiceWorldX < 0 ? kLeftHalf : kRightHalf;
    };
    for (int portal : portals) {
        for (int other : portals) {
            if (other != portal && portalHalf(other) == portalHalf(portal)) {
                portalPartners[portal] = static_cast<std::int16_t>(other);
                break;
            }
        }
    }
}

PieceKind LevelModel::OccupantAt(int cell, std::uint8_t openHalves) const {
    const PieceKind kind = kinds[cell];
    if (kind == PieceKind::WallInteractable && (HalfOfColumn(CellX(cell)) & openHalves)) {
        return PieceKind::Empty;
    }
    return kind;
}

int LevelModel::WalkToStop(int start, Direction direction, std::uint8_t openHalves) const {
    const int dx = DeltaX(direction);
    const int dy = DeltaY(direction);
    int x = CellX(start);
    int y = CellY(start);
    for (;;) {
        if (!HasCell(x, y)) return CellIndex(x - dx, y - dy);
        const int cell = CellIndex(x, y);
        const bool atStart = cell == start;
        const PieceKind kind = OccupantAt(cell, openHalves);
        if (IsWall(kind)) {
            // Entering needs an opening toward the arriving character, leaving one ahead.
            const bool canEnter = wallOpenings[cell] & Bit(Opposite(direction));
            const bool canExit = wallOpenings[cell] & Bit(direction);
            if (atStart) {
                if (!canExit) return cell;
            } else {
                if (!canEnter) return CellIndex(x - dx, y - dy);
                if (!canExit) return cell;
            }
        }
        // A portal ends every slide that reaches it, but not one that starts on it.
        if (!atStart && kind == PieceKind::Portal) return cell;
        x += dx;
        y += dy;
    }
}

}  // namespace Zentrel::Solver
