#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/board/GameLevel.h"

namespace Zentrel {

// A level as a short text a player can copy, paste or read out: letters and digits only (the
// 32 symbols 0-9 and A-Z without I, L, O and U, read in either case, with I and L read as 1 and
// O as 0), about 60 of them for a level of the shipped set. Inside is a version, the level
// packed cell by cell and a CRC-32 over both, so a code with a letter changed, one missing or
// one too many is refused whole, never half read. A level with a designer's solution takes the
// second version, which adds the solution's moves at the end, two bits each; a level without one
// is still written in the first, so that older games read it.
//
// Only what the editor writes packs: a piece text of 16 x 8 tokens, each a capital letter and a
// digit 0 to 3 with a comma, a line break after every row but the last (or an empty text). The
// code then reads back to exactly the same level, text and all.
class ShareCode {
public:
    static constexpr int kVersion = 2;
    static constexpr int kFirstVersion = 1;
    // Anything longer is no code of ours; refused before it is read.
    static constexpr std::size_t kMaxLength = 1024;

    // The code of a level; none, with the reason in error, when the level cannot be packed.
    static std::optional<std::string> Encode(const GameLevel& level, std::string& error);
    // The level of a code; none, with a message for the player in error, when the code is
    // damaged or not one of ours. Spaces, dashes and line breaks in the code are ignored.
    static std::optional<GameLevel> Decode(std::string_view code, std::string& error);

    // The level file's text for a level, as the shipped files hold it: one line of JSON.
    static std::string FileText(const GameLevel& level);
};

}  // namespace Zentrel
