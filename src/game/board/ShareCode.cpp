/*
 * Turns a level into a line of base 32 symbols and back. Encode checks that the level fits the
 * packed form, writes it bit by bit behind a version byte, appends a checksum and spells the bytes
 * out in five-bit symbols. Decode runs the same steps backwards, and reads the packed fields only
 * once the checksum and the version have passed. Writer and reader share no description of the
 * layout, so the order and width of the fields in Encode and Decode must be changed together.
 */
#include "game/board/ShareCode.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zentrel {

namespace {

// CellOf and Decode also hold half of these sizes as 7.5 and 3.5, less half a cell, so a new board
// size must reach them too.
constexpr int kWidth = 16;
constexpr int kHeight = 8;
constexpr int kCells = kWidth * kHeight;
// Seven bits reach 0 to 127, exactly the board, so a cell read from a code can never lie outside
// it.
constexpr int kCellBits = 7;  // 128 cells
// Five bits could also hold 26 to 31, which are no letters; Decode refuses those.
constexpr int kIdBits = 5;    // the letter, A to Z
constexpr int kRotationBits = 2;
constexpr std::size_t kCheckBytes = 4;

// Crockford's base 32: no I, L, O or U, so that nothing reads as another symbol or a word.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The bitwise, reflected CRC-32. Only the first count bytes enter it, which lets Decode leave out
// the checksum stored behind them.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class BitWriter {
public:
    // Writes the highest bit first and opens a zeroed byte whenever the last one is full. Put(5,
    // 3) on an empty writer leaves 1010 0000; the unused low bits stay zero, which AtCleanEnd
    // relies on.
    void Put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> (used_ % 8));
            ++used_;
        }
    }
    // Three bits at a time, low ones first, each group followed by a bit that says more follow.
    void PutCount(std::uint32_t value) {
        // The loop body runs at least once, so zero still takes one group, 000 0. Ten is 1010 in
        // binary and becomes 010 1, then 001 0.
        do {
            Put(value & 7u, 3);
            value >>= 3;
            Put(value != 0, 1);
        } while (value != 0);
    }
    void PutFloat(float v) {
        std::uint32_t bits;
        // Copying the bits keeps the exact value, with no rounding through text.
        std::memcpy(&bits, &v, sizeof bits);
        Put(bits, 32);
    }
    // Open to change so that Encode can append the checksum. No Put may follow that, as it would
    // continue in the wrong byte.
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

class BitReader {
public:
    // Takes byte offsets and counts in bits from there. The bytes are held by reference and must
    // outlive the reader.
    BitReader(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), at_(begin * 8), end_(end * 8) {}

    // False once a read has run past the end.
    bool ok() const { return ok_; }
    // A read past the end gives 0 and clears ok_ for good. The position stays at the end, so
    // callers may read several fields and test ok() afterwards.
    std::uint32_t Get(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i) {
            if (at_ >= end_) {
                ok_ = false;
                return 0;
            }
            value = (value << 1) | ((bytes_[at_ / 8] >> (7 - at_ % 8)) & 1u);
            ++at_;
        }
        return value;
    }
    // A count of PutCount, refused beyond limit (so that no damaged code asks for a huge one).
    std::uint32_t GetCount(std::uint32_t limit) {
        std::uint32_t value = 0;
        for (int shift = 0; ok_; shift += 3) {
            // A 32-bit value needs at most eleven groups, at shifts 0 to 30. A twelfth would shift
            // by 33, which is undefined for this type.
            if (shift > 30) {
                ok_ = false;
                break;
            }
            value |= Get(3) << shift;
            if (value > limit) ok_ = false;
            if (!Get(1)) break;
        }
        return ok_ ? value : 0;
    }
    float GetFloat() {
        const std::uint32_t bits = Get(32);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // The padding to the last whole byte must be zero bits, and nothing may follow it.
    bool AtCleanEnd() {
        // Eight or more bits left means a whole byte that no field has used. The subtraction
        // cannot wrap, because Get never moves past end_.
        if (end_ - at_ >= 8) return false;
        while (at_ < end_)
            if (Get(1)) return false;
        return ok_;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
    std::size_t end_;
    bool ok_ = true;
};

struct Piece {
    int cell;  // k of the text: row from the top, then column
    char id;
    int rotation;
};

// The pieces of a text in the editor's form; false with the place where it leaves that form.
bool ReadEditorText(const std::string& text, std::vector<Piece>& pieces, std::string& error) {
    std::size_t at = 0;
    for (int k = 0; k < kCells; ++k) {
        const int row = k / kWidth, column = k % kWidth;
        const bool lastOfRow = column == kWidth - 1 && row < kHeight - 1;
        // The line break counts as part of the token at the end of each row but the last, so a
        // full text is 128 * 3 + 7 = 391 characters.
        const std::size_t need = lastOfRow ? 4 : 3;
        const bool fits = at + need <= text.size();
        const char id = fits ? text[at] : '\0';
        const char digit = fits ? text[at + 1] : '\0';
        // The test of fits comes first and keeps the later indexing inside the text. An A with a
        // rotation is refused because empty cells are not stored, and it would read back as A0.
        if (!fits || id < 'A' || id > 'Z' || digit < '0' || digit > '3' || text[at + 2] != ',' ||
            (lastOfRow && text[at + 3] != '\n') || (id == 'A' && digit != '0')) {
            error = "its piece text is not as the editor writes it at row " +
                    std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                    " (a share code holds 16 x 8 tokens such as W0, a capital letter and a digit "
                    "0 to 3 with a comma, a line break after each row); open and play-test it "
                    "in the editor to rewrite it";
            return false;
        }
        if (id != 'A') pieces.push_back({k, id, digit - '0'});
        at += need;
    }
    if (at != text.size()) {
        error = "its piece text goes on past the 16 x 8 tokens of the board";
        return false;
    }
    return true;
}

// The reverse of ReadEditorText. The pieces must be in ascending order of cell: next only advances
// on a match, so one piece out of order would drop itself and all after it.
std::string EditorText(const std::vector<Piece>& pieces) {
    std::string text;
    std::size_t next = 0;
    for (int k = 0; k < kCells; ++k) {
        if (next < pieces.size() && pieces[next].cell == k) {
            text += pieces[next].id;
            text += static_cast<char>('0' + pieces[next].rotation);
            ++next;
        } else {
            text += "A0";
        }
        text += ',';
        if (k % kWidth == kWidth - 1 && k / kWidth < kHeight - 1) text += '\n';
    }
    return text;
}

// The cell whose centre a position is exactly, if any: x = column - 7.5, y = row - 3.5.
std::optional<int> CellOf(Engine::Vec2 p) {
    // Exact comparison works because halves of this size are exact in a float. Here y counts from
    // the lowest row: (0.5, -0.5) gives x = 8, y = 3 and cell 3 * 16 + 8 = 56.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (p.x == static_cast<float>(x) - 7.5f && p.y == static_cast<float>(y) - 3.5f)
                return y * kWidth + x;
    return std::nullopt;
}

const char* const kDamaged =
    "the code is damaged: a letter is wrong, missing or one too many; copy it again whole";

}  // namespace

// Everything that can be refused is tested before the first bit is written. From there on nothing
// fails, and the casts to unsigned below rely on those tests.
std::optional<std::string> ShareCode::Encode(const GameLevel& level, std::string& error) {
    std::vector<Piece> pieces;
    const bool hasText = !level.entityData.empty();
    if (hasText && !ReadEditorText(level.entityData, pieces, error)) return std::nullopt;
    if (level.characterPositions.size() > GameLevel::kMaxCharacterPositions) {
        error = "it holds " + std::to_string(level.characterPositions.size()) +
                " character positions; a level has two";
        return std::nullopt;
    }
    if (level.moveCount < 0 || level.moveCount > GameLevel::kMaxMoveCount) {
        error = "its move budget " + std::to_string(level.moveCount) + " is not 0 to " +
                std::to_string(GameLevel::kMaxMoveCount);
        return std::nullopt;
    }
    const std::optional<std::vector<Engine::Vec2>> solution =
        GameLevel::MovesOf(level.designerSolution);
    if (!solution) {
        error = "its designer's solution is not a list of moves up, down, left or right";
        return std::nullopt;
    }
    BitWriter w;
    // The version fills exactly the first byte, so Decode can look at it before it sets up a
    // BitReader.
    w.Put(solution->empty() ? kFirstVersion : kVersion, 8);
    w.Put(level.reversed, 1);
    w.PutCount(static_cast<std::uint32_t>(level.moveCount));
    w.PutCount(static_cast<std::uint32_t>(level.characterPositions.size()));
    for (Engine::Vec2 p : level.characterPositions) {
        // A character stands on a cell centre; anything else is kept as it is, bit for bit.
        if (auto cell = CellOf(p)) {
            w.Put(1, 1);
            w.Put(static_cast<std::uint32_t>(*cell), kCellBits);
        } else {
            w.Put(0, 1);
            w.PutFloat(p.x);
            w.PutFloat(p.y);
        }
    }
    // This bit keeps an empty text apart from a full text without pieces, which is stored as a 1
    // and a count of zero.
    w.Put(hasText, 1);
    if (hasText) {
        w.PutCount(static_cast<std::uint32_t>(pieces.size()));
        for (const Piece& piece : pieces) {
            // Each piece takes 7 + 5 + 2 = 14 bits. W1 in the second row, third column is cell 18,
            // letter 22, rotation 1: 0010010 10110 01.
            w.Put(static_cast<std::uint32_t>(piece.cell), kCellBits);
            w.Put(static_cast<std::uint32_t>(piece.id - 'A'), kIdBits);
            w.Put(static_cast<std::uint32_t>(piece.rotation), kRotationBits);
        }
    }
    if (!solution->empty()) {
        w.PutCount(static_cast<std::uint32_t>(solution->size()));
        // Up, right, down and left become 0 to 3; the table kMoves in Decode must keep this order.
        for (Engine::Vec2 m : *solution)
            w.Put(m.y > 0.5f ? 0u : m.x > 0.5f ? 1u : m.y < -0.5f ? 2u : 3u, 2);
    }
    std::vector<std::uint8_t>& bytes = w.bytes();
    // Taken before the checksum's own bytes are added, so it covers the version, the fields and
    // the padding. The four bytes follow with the highest first.
    const std::uint32_t crc = Crc32(bytes, bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));

    std::string code;
    std::uint32_t buffer = 0;
    int held = 0;
    for (std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        held += 8;
        // At most four bits wait from the byte before, so held never passes 12. Older bits higher
        // up in buffer are masked off or shifted out.
        while (held >= 5) {
            code += kSymbols[(buffer >> (held - 5)) & 31u];
            held -= 5;
        }
    }
    // The bits left over move to the top of a last symbol with zeros below: three bits are shifted
    // up by two.
    if (held > 0) code += kSymbols[(buffer << (5 - held)) & 31u];
    return code;
}

std::optional<GameLevel> ShareCode::Decode(std::string_view code, std::string& error) {
    // The limit counts separators too, since it is tested before they are skipped.
    if (code.size() > kMaxLength) {
        error = "the code is " + std::to_string(code.size()) +
                " characters long; a level's code is far shorter";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int held = 0;
    std::size_t symbols = 0;
    for (char c : code) {
        if (c == ' ' || c == '-' || c == '\n' || c == '\r' || c == '\t') continue;
        char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper == 'O') upper = '0';
        if (upper == 'I' || upper == 'L') upper = '1';
        const std::size_t value = kSymbols.find(upper);
        if (value == std::string_view::npos) {
            const bool printable = c > ' ' && c < 127;
            error = std::string("the code holds ") +
                    (printable ? std::string("\"") + c + "\"" : std::string("a character")) +
                    ", which no code has: a code is letters and digits only";
            return std::nullopt;
        }
        ++symbols;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        held += 5;
        if (held >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(buffer >> (held - 8)));
            held -= 8;
        }
    }
    if (symbols == 0) {
        error = "the code is empty";
        return std::nullopt;
    }
    // The encoder pads the last symbol with fewer than five zero bits.
    if (held >= 5 || (buffer & ((1u << held) - 1u)) != 0 || bytes.size() < 1 + kCheckBytes) {
        // Five bits or more left over would be a whole symbol that the encoder never adds, and the
        // shortest body is the version byte alone.
        error = kDamaged;
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - kCheckBytes;
    std::uint32_t check = 0;
    for (std::size_t i = body; i < bytes.size(); ++i) check = (check << 8) | bytes[i];
    if (Crc32(bytes, body) != check) {
        error = kDamaged;
        return std::nullopt;
    }
    // Tested after the checksum, so a mistyped first symbol is reported as damage and not as a
    // newer version.
    if (bytes[0] < kFirstVersion || bytes[0] > kVersion) {
        error = "the code is of version " + std::to_string(bytes[0]) +
                ", which this game cannot read (it reads versions " +
                std::to_string(kFirstVersion) + " to " + std::to_string(kVersion) +
                "); a newer game made it";
        return std::nullopt;
    }
    BitReader r(bytes, 1, body);
    GameLevel level;
    level.reversed = r.Get(1) != 0;
    level.moveCount = static_cast<int>(r.GetCount(GameLevel::kMaxMoveCount));
    const std::uint32_t count = r.GetCount(GameLevel::kMaxCharacterPositions);
    // Drops whatever positions a new GameLevel may start with, so that only those of the code
    // remain.
    level.characterPositions.clear();
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        if (r.Get(1)) {
            const int cell = static_cast<int>(r.Get(kCellBits));
            // The reverse of CellOf: cell 56 gives column 8 and row 3, thus (0.5, -0.5).
            level.characterPositions.push_back({static_cast<float>(cell % kWidth) - 7.5f,
                                                static_cast<float>(cell / kWidth) - 3.5f});
        } else {
            const float x = r.GetFloat();
            const float y = r.GetFloat();
            level.characterPositions.push_back({x, y});
        }
    }
    if (r.Get(1)) {
        std::vector<Piece> pieces;
        const std::uint32_t pieceCount = r.GetCount(kCells);
        // Starting at -1 lets cell 0 come first, while a repeated cell is refused. The ascending
        // order is also what EditorText needs.
        int previous = -1;
        for (std::uint32_t i = 0; i < pieceCount && r.ok(); ++i) {
            Piece piece;
            piece.cell = static_cast<int>(r.Get(kCellBits));
            const std::uint32_t letter = r.Get(kIdBits);
            piece.rotation = static_cast<int>(r.Get(kRotationBits));
            // Cells in order and no empty "piece": one level has one code.
            if (piece.cell <= previous || letter == 0 || letter > 25) {
                error = kDamaged;
                return std::nullopt;
            }
            piece.id = static_cast<char>('A' + letter);
            previous = piece.cell;
            pieces.push_back(piece);
        }
        level.entityData = EditorText(pieces);
    }
    if (bytes[0] >= 2) {
        // One level has one code: a second-version code holds at least one move.
        const std::uint32_t moves = r.GetCount(GameLevel::kMaxSolutionMoves);
        if (moves == 0) {
            error = kDamaged;
            return std::nullopt;
        }
        std::vector<Engine::Vec2> solution;
        static const Engine::Vec2 kMoves[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        // Two bits give 0 to 3, so the index always stays within the four moves.
        for (std::uint32_t i = 0; i < moves && r.ok(); ++i) solution.push_back(kMoves[r.Get(2)]);
        level.designerSolution = GameLevel::SolutionOf(solution);
    }
    // Zeros from a read past the end may have filled the level up to here, so nothing is returned
    // before this test.
    if (!r.ok() || !r.AtCleanEnd()) {
        error = kDamaged;
        return std::nullopt;
    }
    // What a level file may not hold, a code may not either.
    std::string why;
    // The level goes through its JSON form only to be tested by the file reader's own rules; the
    // parsed copy is thrown away and level itself is returned.
    if (!GameLevel::FromJson(level.ToJson(), "the code", why)) {
        error = "the code holds no level: " + why;
        return std::nullopt;
    }
    return level;
}

// dump without an indent writes no line breaks, so the one added here is the only one.
std::string ShareCode::FileText(const GameLevel& level) {
    return level.ToJson().dump() + "\n";
}

}  // namespace Zentrel
