/*
 * Converts between the characters of a drawing and the id-and-rotation tokens of the level text.
 * One table serves both directions, so each new glyph needs one row; ToGlyph first reduces the
 * rotation to a digit that the table holds.
 */
#include "Glyphs.h"

#include <array>

namespace LevelTool {

namespace {

struct Row {
    char glyph;
    Token token;
};

// Pieces whose rotation does not matter are drawn with digit 0 only.
constexpr std::array<Row, 25> kRows{{
    {'.', {'A', 0}}, {'#', {'W', 0}}, {'X', {'L', 0}}, {'t', {'T', 0}}, {'*', {'D', 0}},
    {'+', {'M', 0}}, {'7', {'C', 0}}, {'F', {'C', 1}}, {'L', {'C', 2}}, {'J', {'C', 3}},
    {'-', {'P', 0}}, {'|', {'P', 1}}, {'>', {'J', 0}}, {'^', {'J', 1}}, {'<', {'J', 2}},
    {'v', {'J', 3}}, {'6', {'O', 0}}, {'8', {'O', 1}}, {'4', {'O', 2}}, {'2', {'O', 3}},
    {'A', {'E', 0}}, {'{', {'E', 1}}, {'V', {'E', 2}}, {'}', {'E', 3}}, {'@', {'A', 0}},
}};

bool RotationMatters(char id) {
    return id == 'C' || id == 'P' || id == 'J' || id == 'O' || id == 'E';
}

}  // namespace

std::optional<Token> Glyphs::ToToken(char glyph) {
    for (const Row& row : kRows) {
        if (row.glyph == glyph) return row.token;
    }
    return std::nullopt;
}

char Glyphs::ToGlyph(const Token& token) {
    int rotation = token.rotation % 4;
    // A pipe turned half way round is the same pipe.
    if (token.id == 'P') rotation %= 2;
    // W2 is looked up as W0 and drawn '#', as the table has no other row for W.
    if (!RotationMatters(token.id)) rotation = 0;
    for (const Row& row : kRows) {
        // '@' shares its token with '.', and an empty cell must draw as '.'.
        if (row.glyph != '@' && row.token.id == token.id && row.token.rotation == rotation) {
            return row.glyph;
        }
    }
    return '?';
}

std::string Glyphs::Text(const Token& token) {
    return std::string(1, token.id) + static_cast<char>('0' + token.rotation % 4);
}

}  // namespace LevelTool
