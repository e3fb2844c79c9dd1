/*
 * Converts a level design between its drawn text block, the JSON level file and the solver's
 * input. Parse and FromLevelJson fill a Design; Picture, Write, LevelJson and Input read one back
 * out, the last two sharing EntityData so that solver and level file see the same board text.
 * Cells count upwards from the bottom row while the texts run from the top row down, so readers
 * and writers flip y. Character starts live apart from the cell tokens and are world coordinates
 * outside a Design.
 */
#include "Design.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace LevelTool {

namespace {

// Stripping the carriage return lets files with Windows line ends parse, since it would otherwise
// count as a 17th cell in a row.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// World centre of a cell on the built board.
float WorldX(int cell) {
    // Shifts columns 0 to 15 to -7.5 to 7.5, so the board is centred on the origin. Cell 35 is
    // column 3, row 2, and lands at (-4.5, -1.5); FromLevelJson adds the same offsets back.
    return static_cast<float>(cell % Design::kWidth) - 7.5f;
}
float WorldY(int cell) {
    return static_cast<float>(cell / Design::kWidth) - 3.5f;
}

}  // namespace

std::string Design::EntityData() const {
    std::string text;
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) text += Glyphs::Text(At(x, y)) + ",";
        // Line breaks go between rows only, so the text ends with the bottom row's last comma.
        if (y > 0) text += "\n";
    }
    return text;
}

Zentrel::Solver::LevelInput Design::Input(int moveCount) const {
    Zentrel::Solver::LevelInput input;
    input.timing = Zentrel::Solver::RulesTiming::Shipped();
    for (int i = 0; i < 2; ++i) {
        input.characterPositions[i] = {WorldX(characterCells[i]), WorldY(characterCells[i])};
    }
    input.entityData = EntityData();
    input.moveCount = moveCount;
    input.reversed = reversed;
    return input;
}

nlohmann::json Design::LevelJson(int moveCount) const {
    nlohmann::json positions = nlohmann::json::array();
    for (int cell : characterCells) positions.push_back({{"x", WorldX(cell)}, {"y", WorldY(cell)}});
    return {{"characterPositions", positions},
            {"entityData", EntityData()},
            {"moveCount", moveCount},
            {"reversed", reversed}};
}

std::vector<std::string> Design::Picture() const {
    std::vector<std::string> rows;
    for (int y = kHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kWidth; ++x) {
            // The gap before column 8 does no harm on reading, because Parse drops spaces inside a
            // row.
            if (x == kWidth / 2) row += ' ';
            const int cell = y * kWidth + x;
            const bool character = cell == characterCells[0] || cell == characterCells[1];
            row += character ? Glyphs::kCharacter : Glyphs::ToGlyph(cells[cell]);
        }
        rows.push_back(row);
    }
    return rows;
}

// The words must come before the rows: Parse takes idea, reversed and uses only while no row of
// the level has been read.
void Design::Write(std::ostream& out) const {
    out << "level " << number << "\n";
    if (!idea.empty()) out << "idea " << idea << "\n";
    if (reversed) out << "reversed\n";
    if (!uses.empty()) {
        out << "uses";
        for (const std::string& tag : uses) out << " " << tag;
        out << "\n";
    }
    for (const std::string& row : Picture()) out << row << "\n";
}

Design Design::FromLevelJson(const nlohmann::json& level) {
    Design design;
    design.reversed = level.at("reversed").get<bool>();
    const auto& positions = level.at("characterPositions");
    if (positions.size() != 2) throw std::runtime_error("a level needs two character positions");
    for (int i = 0; i < 2; ++i) {
        const float x = positions[i].at("x").get<float>() + 7.5f;
        const float y = positions[i].at("y").get<float>() + 3.5f;
        // Rounding to the nearest cell absorbs small float errors; truncating could turn 2.9999
        // into column 2 instead of 3.
        design.characterCells[i] =
            static_cast<int>(std::lround(y)) * kWidth + static_cast<int>(std::lround(x));
    }
    // The file may list the characters in either order, but slot 0 belongs to the left half. With
    // cells 27 and 20, 27 % 16 is 11, which is in the right half, so the two are swapped.
    if (design.characterCells[0] % kWidth >= kWidth / 2) {
        std::swap(design.characterCells[0], design.characterCells[1]);
    }
    using Zentrel::Solver::PieceText;
    const PieceText::Reading reading = PieceText::Read(level.at("entityData").get<std::string>(),
                                                       Zentrel::Solver::PieceTextPolicy::Strict);
    if (!reading.Read()) throw std::runtime_error("bad level text: " + reading.error);
    for (const PieceText::Piece& piece : reading.pieces)
        design.At(piece.Column(), piece.Row()) = {piece.id, piece.QuarterTurns()};
    return design;
}

DesignFile DesignFile::Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    return Parse(in, path);
}

DesignFile DesignFile::Parse(std::istream& in, const std::string& source) {
    DesignFile file;
    std::string line;
    int lineNumber = 0;
    // Points into file.designs, which may move its elements when it grows; it is set again right
    // after each emplace_back for that reason.
    Design* current = nullptr;
    int rowsRead = 0;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(source + ":" + std::to_string(lineNumber) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string text = Trim(line);
        if (text.empty() || text[0] == ';') continue;
        const auto space = text.find(' ');
        const std::string word = text.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : Trim(text.substr(space + 1));
        if (word == "intro") {
            file.intro.push_back(rest);
        } else if (word == "level") {
            // A level's row count can be judged only once the next level starts; the last one is
            // checked after the loop.
            if (current && rowsRead != Design::kHeight) fail("the level before has too few rows");
            file.designs.emplace_back();
            current = &file.designs.back();
            current->number = std::stoi(rest);
            rowsRead = 0;
        } else if (!current) {
            fail("expected 'intro' or 'level'");
        } else if (word == "idea" && rowsRead == 0) {
            // Once a row has been read, this word and the two below are no longer special and fall
            // through to the row branch, which rejects them for not having 16 cells.
            current->idea = rest;
        } else if (word == "reversed" && rowsRead == 0) {
            current->reversed = true;
        } else if (word == "uses" && rowsRead == 0) {
            std::stringstream tags(rest);
            for (std::string tag; tags >> tag;) current->uses.push_back(tag);
        } else {
            std::string glyphs;
            for (char c : text) {
                if (c != ' ') glyphs += c;
            }
            if (glyphs.size() != Design::kWidth) fail("a row needs 16 cells");
            if (rowsRead >= Design::kHeight) fail("a level has 8 rows");
            // The first row drawn is the top one, so rowsRead 0 gives y = 7 and rowsRead 7 gives y
            // = 0.
            const int y = Design::kHeight - 1 - rowsRead;
            for (int x = 0; x < Design::kWidth; ++x) {
                const auto token = Glyphs::ToToken(glyphs[x]);
                if (!token) fail(std::string("unknown glyph '") + glyphs[x] + "'");
                current->At(x, y) = *token;
                if (glyphs[x] == Glyphs::kCharacter) {
                    // A slot still at -1 is free; a second character in the same half finds it
                    // taken.
                    int& slot = current->characterCells[x < Design::kWidth / 2 ? 0 : 1];
                    if (slot >= 0) fail("two characters in one half");
                    slot = y * Design::kWidth + x;
                }
            }
            ++rowsRead;
        }
    }
    if (current && rowsRead != Design::kHeight) fail("the last level has too few rows");
    return file;
}

}  // namespace LevelTool
