#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentrel::Solver {

// The piece kinds a level text can hold, named after the game's classes.
enum class PieceKind : std::uint8_t {
    Empty,
    WallDefault,
    WallCorner,
    WallPipe,
    WallInteractable,
    WallInteractableTrigger,
    Diamond,
    ExtraMove,
    Portal,
    Jumper,
    Triangle,
    LinkDiscord,
    LinkSteam,
};

// What a reader does with a token it cannot place. The game opens the level with the pieces it
// can read and warns about each token it skips, so that a damaged level still plays; the solver
// and the tools refuse the level at its first such token, since an answer about a board that
// differs from the file would be an answer about another level.
enum class PieceTextPolicy { LenientWithWarning, Strict };

// The level's piece text: tokens separated by commas, one per cell from the top row down and
// from the left, line breaks ignored and blanks trimmed; an empty token takes no cell. A token
// is a catalogue id and a rotation digit (quarter turns counter-clockwise); 'A' is an empty cell
// and needs no digit of its own.
class PieceText {
public:
    static constexpr char kEmptyId = 'A';
    static constexpr int kColumns = 16;
    static constexpr int kRows = 8;
    static constexpr int kCellCount = kColumns * kRows;

    struct Piece {
        int index = 0;  // the token's place among the tokens: its cell, top row first
        char id = kEmptyId;
        PieceKind kind = PieceKind::Empty;
        int digit = 0;  // the rotation digit as written; the piece turns by digit quarter turns
        std::string token;

        int QuarterTurns() const { return digit % 4; }
        // The cell's column from the left and its row from the bottom.
        int Column() const { return index % kColumns; }
        int Row() const { return kRows - 1 - index / kColumns; }
    };

    struct Reading {
        std::vector<Piece> pieces;  // the cells that hold a piece, in the text's order
        // Lenient: one line per token skipped. Strict: empty.
        std::vector<std::string> warnings;
        // Strict: why the text was refused, at its first bad token; empty when it was read.
        std::string error;

        bool Read() const { return error.empty(); }
    };

    // The tokens, trimmed, empty ones left out: the k-th is the k-th cell.
    static std::vector<std::string> Split(std::string_view text);
    // The text of these tokens, each followed by a comma.
    static std::string Join(const std::vector<std::string>& tokens);
    // The kind of a catalogue id, none for an id the level text does not know.
    static std::optional<PieceKind> KindOfId(char id);

    static Reading Read(std::string_view text, PieceTextPolicy policy);
};

}  // namespace Zentrel::Solver
