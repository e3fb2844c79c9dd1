#pragma once

#include <optional>
#include <string>

namespace LevelTool {

// A cell of a level as the level text writes it: the catalogue id and the rotation digit.
struct Token {
    char id = 'A';
    int rotation = 0;

    bool Empty() const { return id == 'A'; }
    bool operator==(const Token&) const = default;
};

// The one-character drawing of each piece in a design, so that a level reads as a picture:
//
//   .  empty          #  wall            X  lock           t  trigger
//   *  diamond        +  extra move      @  character (on an empty cell)
//   7 F L J  corners, drawn by their open sides: 7 opens left and down, F down and right,
//            L right and up, J up and left
//   - |      pipes, horizontal and vertical
//   > ^ < v  jumpers, by the way they launch
//   6 8 4 2  portals, by the way a character leaves them (the number pad's arrows)
//   A { V }  triangles, by the way they point (up, left, down, right); each steps back
//            against its point and turns round every turn
class Glyphs {
public:
    static constexpr char kCharacter = '@';

    // The token a glyph draws; none for a character that draws nothing.
    static std::optional<Token> ToToken(char glyph);
    // The glyph of a token; '?' for one without a drawing.
    static char ToGlyph(const Token& token);
    // The level text token, "W0" and the like.
    static std::string Text(const Token& token);
};

}  // namespace LevelTool
